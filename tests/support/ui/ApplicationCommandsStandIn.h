#pragma once

#include "widgets/ApplicationCommands.h"
#include "widgets/CommandActions.h"

#include <QList>

namespace corvelle::test {

// Stands in for the running application while it exists: each command has its action, enabled
// for the commands listed in `available`; the ones performed are recorded.
class ApplicationCommandsStandIn : public ApplicationCommands {
public:
    explicit ApplicationCommandsStandIn(QList<Id> available) : available(std::move(available))
    {
        for (int command = openFiles; command <= about; ++command) {
            const Id id = Id(command);
            setCommandAction(id,
                             table_.add(
                                 id, QString(), QString(), [this, id] { return this->available.contains(id); },
                                 [this, id] { performed << id; }));
        }
        table_.refresh();
        setCurrent(this);
    }

    QMenu* toolbarItemHelpMenu() const override { return nullptr; }

    QList<Id> available;
    QList<Id> performed;

private:
    CommandActions table_;
};

} // namespace corvelle::test
