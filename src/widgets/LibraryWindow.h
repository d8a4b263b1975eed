#pragma once

#include "widgets/LibraryWindowController.h"

namespace corvelle {

// A library window over its library: the application's one window of its kind (`Window`, the
// class that derives from this one), made on first use over the shared `Manager`.
template<class Window, class Manager>
class LibraryWindow : public LibraryWindowController {
public:
    // The application's one window, made on first use.
    static Window& shared()
    {
        if (!instance_)
            instance_ = new Window(Manager::shared());
        return *instance_;
    }
    // The shared window when it was made; null before.
    static Window* existing() { return instance_; }

    Manager& manager() const { return manager_; }

protected:
    LibraryWindow(Manager& manager, QWidget* parent)
        : LibraryWindowController(parent)
        , manager_(manager)
    {
    }
    ~LibraryWindow() override
    {
        if (instance_ == this)
            instance_ = nullptr;
    }

    Manager& manager_;

private:
    // Defined in the window's own source, so that every library sees one.
    static Window* instance_;
};

} // namespace corvelle
