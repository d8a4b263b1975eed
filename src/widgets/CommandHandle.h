#pragma once

#include <QHashFunctions>
#include <QMetaType>

#include <concepts>
#include <type_traits>

class QAction;

namespace corvelle {

// An enum whose values name commands: each command family declares one, with beside it
// `constexpr bool isCommandEnum(TheEnum) { return true; }` (a hidden friend for an enum nested in
// a class), which makes its values command handles.
template <typename E>
concept CommandEnum = std::is_enum_v<E> && requires(E command)
{
    {
        isCommandEnum(command)
        } -> std::same_as<bool>;
};

// One command of one family, as the menus, bars and tests place and find it: made from a value of
// the family's enum, so that a command that no family declares does not compile. The table's
// action of a command carries its handle.
class CommandHandle {
public:
    constexpr CommandHandle() = default;
    template <CommandEnum E>
    constexpr CommandHandle(E command)
        : family_(&familyTag<E>)
        , value_(static_cast<int>(command))
    {
    }

    constexpr bool isNull() const { return family_ == nullptr; }
    friend constexpr bool operator==(const CommandHandle&, const CommandHandle&) = default;
    friend size_t qHash(const CommandHandle& handle, size_t seed = 0)
    {
        return qHashMulti(seed, handle.family_, handle.value_);
    }

    // The handle an action of a command table carries; null for any other action.
    static CommandHandle of(const QAction* action);
    // The action carries this handle from now on.
    void attachTo(QAction* action) const;
    // An action made outside a command table: named after its command and carrying its handle.
    static void nameAction(QAction* action, CommandHandle command, const char* name);

private:
    // One address per family enum, whichever library takes it.
    template <typename E> static inline const char familyTag = 0;

    const void* family_ = nullptr;
    int value_ = 0;
};

} // namespace corvelle

Q_DECLARE_METATYPE(corvelle::CommandHandle)
