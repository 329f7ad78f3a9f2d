#pragma once
// The report window of a Room12 student, with the topic comment chooser opened from it as the
// teacher opens it: a click on a topic row.
#include "classfolder/frmsr1.h"
#include "reportfixture.h"
#include "studentreport/frmsr2.h"
#include "studentreport/frmsr3.h"
#include "studentreport/reportloader.h"
#include "support/support.h"
#include <QHeaderView>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Topic rows of the report window: Reading, Writing, Work Habits.
enum TopicRow { ReadingRow = 0, WritingRow = 1, WorkHabitsRow = 2 };

class FrmSR3Test : public ::testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    frmSR2* w = nullptr;

    void TearDown() override
    {
        if (frmSR3::exists())
            delete frmSR3::instance();
        if (frmSR2::exists())
            delete frmSR2::instance();
        if (frmSR1::exists())
            delete frmSR1::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open(int index)
    {
        frmSR1::instance()->hide();
        qormod::Tem = studentreport::IsTemplateStudent(index);
        ASSERT_EQ(studentreport::LoadStudent(index, studentreport::LoadWarnings{}, QStringLiteral("test")),
                  studentreport::LoadOutcome::Loaded);
        w = frmSR2::instance();
        w->show();
    }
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
    // Picks a topic in the report window; drive runs on the chooser while it is open.
    void chooseIn(int row, std::function<void(frmSR3&)> drive)
    {
        script.onModal<frmSR3>(std::move(drive));
        QListWidgetItem* item = w->lstTOPICS->item(row);
        QTest::mouseClick(w->lstTOPICS->viewport(), Qt::LeftButton, {}, w->lstTOPICS->visualItemRect(item).center());
    }
    static void clickBox(frmSR3& d, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTreeWidgetItem* item = d.lstComments->topLevelItem(row);
        const QPoint at(d.lstComments->header()->sectionViewportPosition(0) + 8,
                        d.lstComments->visualItemRect(item).center().y());
        QTest::mouseClick(d.lstComments->viewport(), button, {}, at);
    }
    static bool boxTicked(frmSR3& d, int row) { return d.lstComments->topLevelItem(row)->checkState(0) == Qt::Checked; }
};
