#include "shared/qormod.h"
#include "platform/messages.h"

namespace qormod {

State::State() = default;
State::State(const State&) = default;
State::State(State&&) = default;
State& State::operator=(const State&) = default;
State& State::operator=(State&&) = default;
State::~State() = default;

void ResetState()
{
    state = State{};
}

QString ErrorText(const QString& context, const std::exception& e)
{
    anons = context;
    QString kind = QStringLiteral("Unknown error: ");
    if (dynamic_cast<const platform::NilObjectException*>(&e))
        kind = QStringLiteral("Nil Object Exception: ");
    else if (dynamic_cast<const platform::OutOfBoundsException*>(&e))
        kind = QStringLiteral("Out of Bounds: ");
    else if (dynamic_cast<const platform::TypeMismatchException*>(&e))
        kind = QStringLiteral("Type Mismatch: ");
    // The program's own exceptions say what went wrong (a file too large to read, a disk that is
    // full, a damaged line): that goes below the kind and the context, so the teacher learns it.
    QString explanation;
    if (const auto* own = dynamic_cast<const platform::RuntimeException*>(&e))
        explanation = own->Message().trimmed();
    return explanation.isEmpty() ? kind + context : kind + context + QStringLiteral("\n\n") + explanation;
}

void ShowError(const QString& context, const std::exception& e) { platform::MsgBox(ErrorText(context, e)); }

bool ConfirmExitWithoutSaving(QWidget* parent)
{
    platform::MessageDialog d;
    d.icon = platform::MessageDialog::Icon::Question;
    d.title = QStringLiteral("Quorlane - Exit Witout Saving?");
    d.message = QStringLiteral("Are you sure you want to Exit without saving changes?");
    d.actionCaption = QStringLiteral("EXIT");
    d.cancelVisible = true;
    d.losesWork = platform::MessageDialog::Loses::OnAction;
    return d.ShowModal(parent) == platform::MessageDialog::Button::Action;
}

} // namespace qormod
