#include "platform/ui.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

DialogHook* hook = nullptr;

// Dialogs without an explicit parent sit over the window the teacher is working in.
QWidget* DefaultParent()
{
    return QApplication::activeWindow();
}

// Texts end their lines with CR as often as LF; a message box breaks lines only at LF.
QString DisplayText(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QMessageBox::Icon ToQtIcon(MessageDialog::Icon icon)
{
    switch (icon) {
    case MessageDialog::Icon::Caution:
        return QMessageBox::Warning;
    case MessageDialog::Icon::Stop:
        return QMessageBox::Critical;
    case MessageDialog::Icon::Question:
        return QMessageBox::Question;
    case MessageDialog::Icon::Note:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void SetDialogHook(DialogHook* h)
{
    hook = h;
}

DialogHook* CurrentDialogHook()
{
    return hook;
}

int ShowModal(QDialog& dlg, bool sheet)
{
    if (hook)
        return hook->modal(dlg);
    // A sheet blocks only the window it belongs to; every other dialog blocks the program.
    dlg.setWindowModality(sheet && dlg.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return dlg.exec();
}

void MsgBox(const QString& text)
{
    if (hook) {
        hook->msgBox(text);
        return;
    }
    QMessageBox box(DefaultParent());
    // Names and file names in messages may hold "<": never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

MessageDialog::Button MessageDialog::ShowModal(QWidget* parent)
{
    if (hook)
        return hook->messageDialog(*this);

    QMessageBox box(parent ? parent : DefaultParent());
    box.setIcon(ToQtIcon(icon));
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(message));
    box.setInformativeText(DisplayText(explanation));
    QPushButton* action = box.addButton(actionCaption, QMessageBox::AcceptRole);
    box.setDefaultButton(action);
    if (cancelVisible)
        box.setEscapeButton(box.addButton(cancelCaption, QMessageBox::RejectRole));
    QPushButton* alternate = alternateVisible ? box.addButton(alternateCaption, QMessageBox::ActionRole) : nullptr;
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    if (clicked == action)
        return Button::Action;
    if (alternate && clicked == alternate)
        return Button::Alternate;
    // Cancel, or the box closed without a choice.
    return Button::Cancel;
}

FolderItem GetOpenFolderItem(const QString& filter, const QString& title, const FolderItem& initial)
{
    if (hook)
        return hook->openFile(filter, title);
    const QString path = QFileDialog::getOpenFileName(DefaultParent(), title, initial.AbsolutePath(), filter);
    return path.isEmpty() ? FolderItem() : FolderItem(path);
}

FolderItem GetSaveFolderItem(const QString& filter, const QString& defaultName, const QString& title)
{
    if (hook)
        return hook->saveFile(filter, defaultName, title);
    const QString path = QFileDialog::getSaveFileName(DefaultParent(), title, defaultName, filter);
    return path.isEmpty() ? FolderItem() : FolderItem(path);
}

FolderItem SelectFolder(const QString& prompt, const FolderItem& initial, const QString& title,
                        const QString& acceptCaption)
{
    if (hook)
        return hook->selectFolder(prompt);
    QFileDialog dlg(DefaultParent(), title.isEmpty() ? prompt : title, initial.AbsolutePath());
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly);
    if (!title.isEmpty() && !prompt.isEmpty())
        dlg.setLabelText(QFileDialog::LookIn, prompt);
    if (!acceptCaption.isEmpty())
        dlg.setLabelText(QFileDialog::Accept, acceptCaption);
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return FolderItem();
    return FolderItem(dlg.selectedFiles().constFirst());
}

} // namespace platform
