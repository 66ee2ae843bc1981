// uma_vst2host_x11: an X11 top-level window that can hold a plug-in editor
// (Linux hosts pass its Window id to effEditOpen). Separate from uma_vst2host
// so that only programs that show editors link X11.
//
//   std::string error;
//   auto window = uma::vst2host::X11EditorWindow::open (800, 450, error);  // nullptr + error without a display
//   plugin.openEditor (window->handle());
//   window->pumpEvents(); plugin.editorIdle();
//   plugin.closeEditor();                                                  // before the window goes
//
// Opening a window installs an X error handler that ignores errors, as real
// hosts do: a plug-in's editor works on the same display from its own
// connection and may refer to windows that are already gone.
#pragma once

#include <memory>
#include <string>

namespace uma::vst2host
{

class X11EditorWindow
{
public:
    // nullptr with a reason in error when no display can be opened.
    static std::unique_ptr<X11EditorWindow> open (int width, int height, std::string& error);

    ~X11EditorWindow();
    X11EditorWindow (const X11EditorWindow&) = delete;
    X11EditorWindow& operator= (const X11EditorWindow&) = delete;

    // The Window id as the pointer effEditOpen expects.
    void* handle() const;
    // Handles the window's pending X events.
    void pumpEvents();

private:
    struct Connection;
    explicit X11EditorWindow (std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection;
};

// Makes X errors harmless for the whole process (they are ignored, not fatal).
void ignoreXErrors();

} // namespace uma::vst2host
