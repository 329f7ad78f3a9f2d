#include "platform/ui.h"
#include "platform/designfont.h"
#include "platform/steppedrun.h"
#include "platform/strings.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QComboBox>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTimer>

namespace platform {

namespace {

// Dialogs without an explicit parent sit over the window the teacher is working in.
QWidget* DefaultParent()
{
    return QApplication::activeWindow();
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

// A message box whose text a screen reader speaks as it opens: the toolkit gives the box its
// title alone.
void SpeakText(QMessageBox& box)
{
    const QString more = box.informativeText();
    box.setAccessibleDescription(more.isEmpty() ? box.text() : box.text() + QLatin1Char('\n') + more);
}

// A question that, when dismissible, Escape and the close box end without pressing a button.
class QuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool dismissible = false;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (dismissible && e->matches(QKeySequence::Cancel))
            reject();
        else
            QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent* e) override
    {
        // The message box lets only an escape button close it.
        if (dismissible)
            QDialog::closeEvent(e);
        else
            QMessageBox::closeEvent(e);
    }
};

// A sheet blocks only the window it belongs to; every other dialog blocks the program.
int RunModal(QDialog& dlg, bool sheet)
{
    dlg.setWindowModality(sheet && dlg.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    return dlg.exec();
}

} // namespace

int ShowModal(QDialog& dlg, bool sheet)
{
    SteppedRun::RefuseWithinStep("A window");
    if (DialogHook* hook = CurrentDialogHook())
        return hook->modal(dlg);
    return RunModal(dlg, sheet);
}

namespace {

// The real dialogs.
class QtDialogs : public DialogHook {
public:
    int modal(QDialog& dlg) override { return RunModal(dlg, false); }
    void msgBox(const QString& text) override;
    MessageDialog::Button messageDialog(const MessageDialog& d, QWidget* parent) override;
    FolderItem openFile(const QString& filter, const QString& title, const FolderItem& initial) override;
    FolderItem saveFile(const QString& filter, const QString& defaultName, const QString& title) override;
    FolderItem selectFolder(const QString& prompt, const FolderItem& initial, const QString& title,
                            const QString& acceptCaption) override;
    bool pageSetup(QPageLayout& layout) override;
    bool printDialog(PrintTarget& target) override;
};

void QtDialogs::msgBox(const QString& text)
{
    QMessageBox box(DefaultParent());
    // Names and file names in messages may hold "<": never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
    SpeakText(box);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

MessageDialog::Button QtDialogs::messageDialog(const MessageDialog& d, QWidget* parent)
{
    using Button = MessageDialog::Button;
    using Loses = MessageDialog::Loses;
    QuestionBox box(parent ? parent : DefaultParent());
    box.setIcon(ToQtIcon(d.icon));
    box.setWindowTitle(d.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(d.message));
    box.setInformativeText(DisplayText(d.explanation));
    SpeakText(box);
    QPushButton* action = box.addButton(d.actionCaption, QMessageBox::AcceptRole);
    QPushButton* cancel = d.cancelVisible ? box.addButton(d.cancelCaption, QMessageBox::RejectRole) : nullptr;
    QPushButton* alternate = d.alternateVisible ? box.addButton(d.alternateCaption, QMessageBox::ActionRole) : nullptr;
    box.setDefaultButton(cancel && (d.losesWork == Loses::OnAction || d.cancelIsDefault) ? cancel : action);
    box.dismissible = d.losesWork == Loses::OnCancel;
    if (cancel && !box.dismissible)
        box.setEscapeButton(cancel);
    box.exec();

    QAbstractButton* clicked = box.clickedButton();
    if (box.dismissible && !clicked)
        return Button::Dismissed;
    if (clicked == action)
        return Button::Action;
    if (alternate && clicked == alternate)
        return Button::Alternate;
    // Cancel, or the box closed without a choice.
    return Button::Cancel;
}

FolderItem QtDialogs::openFile(const QString& filter, const QString& title, const FolderItem& initial)
{
    const QString path = QFileDialog::getOpenFileName(DefaultParent(), title, initial.AbsolutePath(), filter);
    return path.isEmpty() ? FolderItem() : FolderItem(path);
}

FolderItem QtDialogs::saveFile(const QString& filter, const QString& defaultName, const QString& title)
{
    const QString path = QFileDialog::getSaveFileName(DefaultParent(), title, defaultName, filter);
    return path.isEmpty() ? FolderItem() : FolderItem(path);
}

FolderItem QtDialogs::selectFolder(const QString& prompt, const FolderItem& initial, const QString& title,
                                   const QString& acceptCaption)
{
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

bool QtDialogs::pageSetup(QPageLayout& layout)
{
    QPrinter printer;
    printer.setPageLayout(layout);
    QPageSetupDialog dlg(&printer, DefaultParent());
    // With a printer of the print service the dialog opens on the printer's own default paper
    // (often A4) whatever the layout says: show the layout's paper when the printer has it.
    if (auto* papers = dlg.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"))) {
        // Several papers can share a size (the printer may list "ANSI A" before Letter): the
        // one of the layout's own name comes first, else the first of its size.
        const QPageSize wanted = layout.pageSize();
        int pick = -1;
        for (int i = 0; i < papers->count(); ++i) {
            const QPageSize offered = papers->itemData(i).value<QPageSize>();
            if (offered.sizePoints() != wanted.sizePoints())
                continue;
            if (pick < 0)
                pick = i;
            if (offered.key() == wanted.key()) {
                pick = i;
                break;
            }
        }
        if (pick >= 0)
            papers->setCurrentIndex(pick);
    }
    if (RunModal(dlg, false) != QDialog::Accepted)
        return false;
    layout = printer.pageLayout();
    return true;
}

bool QtDialogs::printDialog(PrintTarget& target)
{
    QPrinter printer;
    if (!target.printer.isEmpty())
        printer.setPrinterName(target.printer);
    if (!target.pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target.pdfFile);
    }
    QPrintDialog dlg(&printer, DefaultParent());
    // The report says which pages it has; the dialog only chooses where they go.
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dlg.setOption(QAbstractPrintDialog::PrintSelection, false);
    if (RunModal(dlg, false) != QDialog::Accepted)
        return false;
    const bool pdf = printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
    target.pdfFile = pdf ? printer.outputFileName() : QString();
    target.printer = pdf ? QString() : printer.printerName();
    return true;
}

} // namespace

void PlaceInWindow(QWidget* control, const QWidget* window, int left, int top, int width, int height)
{
    const QWidget* parent = control->parentWidget();
    const QPoint origin = parent == window ? QPoint() : parent->mapTo(window, QPoint());
    control->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

namespace {

// The teacher is typing into a field, or a dialog or menu stands over the windows.
bool TeacherBusy()
{
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    const QWidget* focus = QApplication::focusWidget();
    if (const auto* line = qobject_cast<const QLineEdit*>(focus))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(focus))
        return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(focus))
        return !plain->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(focus))
        return combo->isEditable();
    return qobject_cast<const QAbstractSpinBox*>(focus) != nullptr;
}

} // namespace

void MsgBoxWhenFree(const QString& text)
{
    if (!TeacherBusy()) {
        MsgBox(text);
        return;
    }
    auto* waiting = new QObject(qApp);
    QObject::connect(qApp, &QApplication::focusChanged, waiting, [waiting, text] {
        if (TeacherBusy())
            return;
        QObject::disconnect(qApp, nullptr, waiting, nullptr);
        waiting->deleteLater();
        // From the event loop, not within the focus change.
        QTimer::singleShot(0, qApp, [text] { MsgBoxWhenFree(text); });
    });
}

void InstallSystemDialogs()
{
    static QtDialogs dialogs;
    SetSystemDialogs(&dialogs);
}

QPushButton* Bevel(QWidget* parent, const QString& caption, int left, int top, int width, int height, int size)
{
    auto* b = new QPushButton(caption, parent);
    b->setGeometry(left, top, width, height);
    if (size > 0)
        b->setFont(Helvetica(size));
    b->setAutoDefault(false);
    // A click leaves the focus where the teacher types; Tab still reaches the button.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QPushButton* BevelInWindow(QWidget* parent, const QWidget* window, const QString& caption, int left, int top, int width,
                           int height)
{
    auto* b = Bevel(parent, caption, 0, 0, width, height, 0);
    PlaceInWindow(b, window, left, top, width, height);
    return b;
}

QPushButton* DesignButton(QWidget* parent, const QString& caption, const QRect& r)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setGeometry(r);
    return b;
}

void TabOrder(std::initializer_list<QWidget*> controls)
{
    QWidget* previous = nullptr;
    for (QWidget* c : controls) {
        if (previous)
            QWidget::setTabOrder(previous, c);
        previous = c;
    }
}

QLabel* NameByHiddenLabel(QWidget* control, const QString& name)
{
    auto* label = new QLabel(name, control->parentWidget());
    label->hide();
    label->setBuddy(control);
    return label;
}

namespace {

// Keeps a label's spoken name as its box's value: at each change, and as the box gets the focus,
// since a window may fill its box with the box's signals blocked.
class ValueSpeaker : public QObject {
public:
    ValueSpeaker(QComboBox* box, QLabel* label) : QObject(label), box(box), label(label)
    {
        name = label->text();
        name.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
        name = name.simplified();
        joint = name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char('.')) ? QStringLiteral(" ")
                                                                                   : QStringLiteral(": ");
        box->installEventFilter(this);
        connect(box, &QComboBox::currentTextChanged, this, &ValueSpeaker::Tell);
        Tell();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            Tell();
        return false;
    }

private:
    void Tell() { label->setAccessibleName(box->currentText().isEmpty() ? name : name + joint + box->currentText()); }
    QComboBox* box;
    QLabel* label;
    QString name;
    QString joint;
};

} // namespace

void SpeakValues(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (auto* box = qobject_cast<QComboBox*>(label->buddy()))
            new ValueSpeaker(box, label);
}

void LetPaint() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace platform
