// The window side of the test harness: scripted runs of the program's modal windows.
#include "support.h"
#include "app/frmstart.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace qortest {

int RunScriptedModal(DialogScript& script, QDialog& dlg)
{
    DialogScript::Step step;
    if (!script.take(DialogScript::Kind::Modal, QString::fromLatin1(typeid(dlg).name()), step))
        return QDialog::Rejected;

    if (step.ownLoop) {
        QTimer::singleShot(0, &dlg, [&dlg, &step] {
            QPointer<QDialog> alive(&dlg);
            try {
                step.drive(dlg);
            } catch (const std::exception& e) {
                ADD_FAILURE() << "Dialog script: driving " << Demangled(step.text).toStdString() << " threw: " << e.what();
            } catch (const ScriptRunaway&) {
                // Already failed; it must not cross the dialog's event loop.
            }
            if (alive && dlg.isVisible())
                dlg.done(QDialog::Rejected);
        });
        dlg.setWindowModality(Qt::ApplicationModal);
        return dlg.exec();
    }

    // As QDialog::exec does: the result starts at Rejected and a delete-on-close dialog is
    // deleted only once the run is over.
    QPointer<QDialog> guard(&dlg);
    const bool deleteOnClose = dlg.testAttribute(Qt::WA_DeleteOnClose);
    dlg.setAttribute(Qt::WA_DeleteOnClose, false);
    dlg.setResult(QDialog::Rejected);
    dlg.show();
    try {
        step.drive(dlg);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "Dialog script: driving " << Demangled(step.text).toStdString() << " threw: " << e.what();
    }
    if (!guard)
        return QDialog::Rejected;
    if (dlg.isVisible())
        dlg.reject();
    const int result = dlg.result();
    if (deleteOnClose)
        delete &dlg;
    return result;
}

int ExpectUsableWhenShrunk(QWidget* window, QWidget* area)
{
    QList<QWidget*> controls;
    QList<QRect> design;
    const QRect designArea = area->rect();
    for (QWidget* c : area->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->isVisibleTo(area)) {
            controls << c;
            design << c->geometry();
        }
    window->show(); // a hidden window's controls follow a resize only once shown
    window->resize(window->minimumSize());
    QCoreApplication::processEvents();
    EXPECT_EQ(window->size(), window->minimumSize());
    for (int i = 0; i < controls.size(); ++i) {
        const auto name = [&](int k) { return std::string(controls[k]->metaObject()->className()) + " " + controls[k]->objectName().toStdString(); };
        if (designArea.contains(design[i])) {
            EXPECT_TRUE(area->rect().contains(controls[i]->geometry())) << name(i);
        }
        for (int j = i + 1; j < controls.size(); ++j) {
            // Two that touch in the design may touch as much, no more.
            const QRect before = design[i] & design[j];
            const QRect now = controls[i]->geometry() & controls[j]->geometry();
            if (!now.isEmpty()) {
                EXPECT_TRUE(!before.isEmpty() && now.width() <= before.width() && now.height() <= before.height())
                    << name(i) << " on " << name(j);
            }
        }
    }
    return int(controls.size());
}

namespace {

// The darkness of what is drawn on the picture's background (its top left pixel).
qint64 Ink(const QImage& picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const int background = qGray(gray.pixel(0, 0));
    qint64 ink = 0;
    for (int y = 0; y < gray.height(); ++y)
        for (int x = 0; x < gray.width(); ++x)
            ink += qAbs(background - qGray(gray.pixel(x, y)));
    return ink;
}

} // namespace

bool TextWhole(QLabel* label)
{
    QLabel roomy(label->text());
    roomy.setFont(label->font());
    roomy.setAlignment(label->alignment());
    roomy.setWordWrap(label->wordWrap());
    roomy.setIndent(label->indent());
    roomy.setMargin(label->margin());
    roomy.setContentsMargins(label->contentsMargins());
    roomy.setStyleSheet(label->styleSheet());
    roomy.setPalette(label->palette());
    roomy.setEnabled(label->isEnabled());
    // Even room on both sides, so centred text moves by whole pixels.
    roomy.resize(label->width() + (label->wordWrap() ? 0 : 400), label->height() + 400);
    return Ink(label->grab().toImage()) == Ink(roomy.grab().toImage());
}

bool ExpectDesignUnlessCut(QLabel* label, const QWidget* window, const QRect& design)
{
    const QWidget* parent = label->parentWidget();
    const QRect place = design.translated(parent == window ? QPoint() : -parent->mapTo(window, QPoint()));
    const QRect kept = label->geometry();
    EXPECT_TRUE(TextWhole(label)) << label->text().toStdString();
    label->setGeometry(place);
    const bool wholeThere = TextWhole(label);
    label->setGeometry(kept);
    if (wholeThere) {
        EXPECT_EQ(kept, place) << label->text().toStdString() << ": whole at its design place";
    }
    return kept != place;
}

void SaveScreenshot(QWidget* window, const QString& name)
{
    const QString folder = QString::fromLocal8Bit(qgetenv("QOR_SCREENSHOT_DIR"));
    if (!folder.isEmpty())
        window->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

void ClickRow(QListWidget* list, const QString& name, Qt::KeyboardModifiers modifiers)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    list->scrollToItem(found.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(found.first()).center());
}

void Pick(QListWidget* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    list->setCurrentItem(found.first());
}

void PressInWindow(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QApplication::setActiveWindow(window);
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus && focus->isVisible() ? focus : window, key, modifiers);
}

void PressControlLetter(QWidget* control, Qt::Key letter)
{
    QTest::sendKeyEvent(QTest::Click, control, letter, QString(QChar(letter - Qt::Key_A + 1)), Qt::ControlModifier);
}

std::string KeyName(Qt::Key key) { return QKeySequence(key).toString().toStdString(); }

frmstart* ShowStartWindow()
{
    frmstart* start = frmstart::instance();
    start->show();
    if (!QTest::qWaitFor([start] { return !start->StartUpPending(); }, kPatienceMs))
        ADD_FAILURE() << "The start window's start-up did not end";
    return start;
}

} // namespace qortest
