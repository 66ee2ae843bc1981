# Included by FixLv2Turtle.cmake with TTL naming dsp.ttl; adds what JUCE's LV2 client leaves out of the parameters' facts.
file(READ "${TTL}" text)

# JUCE prints the scale points of the switches and selectors with six digits, so the steps
# 1/6, 1/3, 2/3 and 5/6 come out a little off; 0.166667 lies past the step 1/6, and a
# selector plays the position whose step a value has passed. Written with nine digits they
# read back as the exact single-precision steps and play the position they name.
set(printed 0.166667 0.333333 0.666667 0.833333)
set(exact 0.16666667 0.33333334 0.66666669 0.83333331)
foreach(six nine IN ZIP_LISTS printed exact)
  string(REPLACE "rdf:value ${six} ;" "rdf:value ${nine} ;" text "${text}")
endforeach()

# The levels are in decibels; JUCE writes no units.
foreach(level inputVol outputVol)
  string(REPLACE "plug:${level}\n\ta lv2:Parameter ;\n" "plug:${level}\n\ta lv2:Parameter ;\n\tunits:unit units:db ;\n"
         text "${text}")
endforeach()

file(WRITE "${TTL}" "${text}")
