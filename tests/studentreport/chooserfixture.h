#pragma once
// The report window of a Room12 student, with the topic comment chooser opened from it as the
// teacher opens it: a click on a topic row.
#include "reportwindow_fixture.h"
#include "studentreport/frmsr3.h"
#include <QApplication>
#include <QHeaderView>
#include <QTextEdit>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Topic rows of the report window: Reading, Writing, Work Habits.
enum TopicRow { ReadingRow = 0, WritingRow = 1, WorkHabitsRow = 2 };

class FrmSR3Test : public ChooserTest {
protected:
    // Amy in a Fenmark primary class in term 1, whose writing topic's comment 3 names a
    // performance level.
    void openFenmarkPrimary()
    {
        f.sandbox.write(QStringLiteral("Comments/Grade 4/2.txt"),
                        "A\rB\rScience: [name] is meeting expectations.\rD\rE\r");
        open(Amy);
        qormod::District = QStringLiteral("fenmark");
        qormod::CustomDefault = QStringLiteral("Primary");
        qormod::CustomTerm = QStringLiteral("1");
    }
    static void clickBox(frmSR3& d, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTreeWidgetItem* item = d.lstComments->topLevelItem(row);
        const QPoint at(d.lstComments->header()->sectionViewportPosition(0) + 8,
                        d.lstComments->visualItemRect(item).center().y());
        QTest::mouseClick(d.lstComments->viewport(), button, {}, at);
    }
    static bool boxTicked(frmSR3& d, int row) { return d.lstComments->topLevelItem(row)->checkState(0) == Qt::Checked; }
    // Types text at the end of the edit box, as the teacher does in the active chooser.
    static void typeAtTheEnd(frmSR3& d, const QString& text)
    {
        QApplication::setActiveWindow(&d);
        d.txtSpell->setFocus();
        d.txtSpell->moveCursor(QTextCursor::End);
        QTest::keyClicks(d.txtSpell, text);
    }
};
