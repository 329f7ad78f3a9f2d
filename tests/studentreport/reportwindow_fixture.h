#pragma once
// The report window opened on a student of Room12 as the class folder window's student list
// opens it; the report and class folder windows are closed after each test.
#include "classfolder/frmsr1.h"
#include "reportfixture.h"
#include "studentreport/frmsr2.h"
#include "studentreport/frmsr3.h"
#include "studentreport/reportloader.h"
#include "support/support.h"
#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

class FrmSR2Test : public ::testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    frmSR2* w = nullptr;

    void TearDown() override
    {
        if (frmSR2::exists())
            delete frmSR2::instance();
        if (frmSR1::exists())
            delete frmSR1::instance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens student index as the class folder window's student list does.
    void open(int index)
    {
        frmSR1::instance()->hide(); // the class folder window the report window returns to
        qormod::Tem = studentreport::IsTemplateStudent(index);
        ASSERT_EQ(studentreport::LoadStudent(index, studentreport::LoadWarnings{}, QStringLiteral("test")),
                  studentreport::LoadOutcome::Loaded);
        w = frmSR2::instance();
        w->show();
    }
    QStringList rows(QListWidget* list) const { return qortest::Rows(list); }
    // Opens Pete in a class of the LAC/ESL variant, with or without the teacher field.
    void openSpecialPrograms(bool teacherField)
    {
        qormod::Custom = true;
        qormod::LACESL = true;
        qormod::WhichLACESLformat = teacherField;
        qormod::District = QStringLiteral("band");
        open(Pete);
    }
    bool closed() const { return !frmSR2::exists(); }
    void clickTopic(int row)
    {
        QListWidgetItem* item = w->lstTOPICS->item(row);
        QTest::mouseClick(w->lstTOPICS->viewport(), Qt::LeftButton, {}, w->lstTOPICS->visualItemRect(item).center());
    }
};

// The report window with the topic comment chooser opened from it; the chooser is closed too.
class ChooserTest : public FrmSR2Test {
protected:
    void TearDown() override
    {
        if (frmSR3::exists())
            delete frmSR3::instance();
        FrmSR2Test::TearDown();
    }
    // Picks a topic in the report window; drive runs on the chooser while it is open.
    void chooseIn(int row, std::function<void(frmSR3&)> drive)
    {
        script.onModal<frmSR3>(std::move(drive));
        clickTopic(row);
    }
    // Cancel, answering EXIT to the question that changes made in the chooser bring.
    void cancelChanges(frmSR3& d)
    {
        script.expectMessageDialog(QStringLiteral("Are you sure you want to Exit without saving changes?"),
                                   qortest::DialogScript::Button::Action);
        d.cmdCancel->click();
    }
};
