#pragma once

#include "editionmodel/EditionKind.h"

#include <memory>

class QWidget;

namespace corvelle {

class GenericEditionViewController;

// The editor factory: a new value editor of a kind, its view loaded and set up.
class EditionViewControllerFactory {
public:
    static std::unique_ptr<GenericEditionViewController> make(EditionKind kind, QWidget* parent);
};

} // namespace corvelle
