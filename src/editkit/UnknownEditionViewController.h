#pragma once

#include "editkit/GenericEditionViewController.h"

#include <memory>

namespace Ui {
class UnknownEditionView;
}

namespace corvelle {

// The editor of a tag whose type no other editor takes: it offers only the keep operation; it edits nothing.
class UnknownEditionViewController : public GenericEditionViewController {
    Q_OBJECT

public:
    explicit UnknownEditionViewController(QWidget* parent = nullptr);
    ~UnknownEditionViewController() override;

    EditionKind editionKind() const override { return EditionKind::unknown; }


private:
    std::unique_ptr<Ui::UnknownEditionView> ui_;
};

} // namespace corvelle
