/*
 * Turns a feature's name into a notice shown through MsgBox.
 */
#include "platform/unavailable.h"
#include "platform/messages.h"

namespace platform {

void Unavailable(const QString& what)
{
    // The leading space separates the words: "Printing" gives "Printing is not available yet."
    MsgBox(what + QStringLiteral(" is not available yet."));
}

} // namespace platform
