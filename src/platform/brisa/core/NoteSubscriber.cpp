/*
 * Holds at most one observation, as an optional token beside its name. Subscribing cancels the
 * earlier one before registering the next. The centre is held by reference and must outlive the
 * subscriber.
 */
#include "platform/brisa/core/NoteSubscriber.h"

#include "platform/brisa/core/MainThread.h"

namespace brisa {

NoteSubscriber::NoteSubscriber(NotificationCenter& center)
    : center_(center)
{
}

NoteSubscriber::~NoteSubscriber()
{
    unsubscribe();
}

void NoteSubscriber::subscribe(const QString& name, const void* object,
                               NotificationCenter::Handler handler)
{
    BRISA_ASSERT_MAIN_THREAD("NoteSubscriber::subscribe");
    unsubscribe();
    token_ = center_.addObserver(name, object, std::move(handler));
    name_ = name;
}

void NoteSubscriber::unsubscribe()
{
    BRISA_ASSERT_MAIN_THREAD("NoteSubscriber::unsubscribe");
    if (token_)
        center_.removeObserver(*token_);
    // With the token emptied, a repeated call, such as the destructor's, leaves the centre alone.
    token_.reset();
    name_.clear();
}

} // namespace brisa
