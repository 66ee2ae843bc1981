# A benchmark program that loads the built VST 2.4 plug-in through the project's own host
# (bench/common/HostedPluginRun.h). benchmark_library: benchmark::benchmark_main,
# benchmark::benchmark for a program with its own main, or "" for a runner without Google
# Benchmark.
function(uma_add_hosted_plugin_bench target source benchmark_library)
  add_executable(${target} ${source})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/bench)
  target_compile_options(${target} PRIVATE ${UMA_WARNINGS})
  target_compile_definitions(${target} PRIVATE "UMA_PLUGIN_PATH=\"$<TARGET_FILE:UMA_TQ3_VST>\"")
  target_link_libraries(${target} PRIVATE uma_vst2host uma_parameters ${benchmark_library})
  # Loads the plug-in at run time: build it along so that the figures are the current one's.
  add_dependencies(${target} UMA_TQ3_VST)
endfunction()
