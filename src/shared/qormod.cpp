#include "shared/qormod.h"
#include "platform/messages.h"

namespace qormod {

void ResetState()
{
    state = State{};
}

void ShowError(const QString& context, const std::exception& e)
{
    anons = context;
    QString kind = QStringLiteral("Unknown error: ");
    if (dynamic_cast<const platform::NilObjectException*>(&e))
        kind = QStringLiteral("Nil Object Exception: ");
    else if (dynamic_cast<const platform::OutOfBoundsException*>(&e))
        kind = QStringLiteral("Out of Bounds: ");
    else if (dynamic_cast<const platform::TypeMismatchException*>(&e))
        kind = QStringLiteral("Type Mismatch: ");
    platform::MsgBox(kind + context);
}

} // namespace qormod
