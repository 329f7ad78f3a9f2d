/*
 * Drives the class list print window from start to printed file. SetUp fills the shared qormod
 * state with page setup, font and heading texts, growClass can enlarge the class, open() shows the
 * window, and printToPdf() presses its print button with a prepared dialog answer. The pointer w
 * is null until open() has run, so names() and printToPdf() may only follow it.
 */
#pragma once
// The class list print window over Room12 (ReportFixture), on Letter paper in Helvetica 12,
// with the school, year, division and teacher of the custom settings; open() shows it.
#include "printing/classlist/frmprintclass.h"
#include "settings/pagesetup.h"
#include "studentreport/reportfixture.h"
#include <QCoreApplication>
#include <QPageLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

class ClassListWindow : public testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    QTemporaryDir out;
    frmPrintClass* w = nullptr;

    void SetUp() override
    {
        qormod::PageSetup = qormod::New<QPageLayout>(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        qormod::QorProfile->FontNameDef = QStringLiteral("Helvetica");
        qormod::QorProfile->FontSizeDef = 12;
        qormod::CustomSchool = QStringLiteral("Hillside School");
        qormod::CustomYear = QStringLiteral("2012 - 2013");
        qormod::CustomDivision = QStringLiteral("7");
        qormod::CustomTeacher = QStringLiteral("Ms. Park");
    }
    void TearDown() override
    {
        if (frmPrintClass::exists()) {
            frmPrintClass::instance()->close();
            // Runs pending deleteLater calls at once, so that a window that deletes itself on
            // closing doesn't live on into the next test.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Makes Room12 a class of n students: students 4 to n are Sam Pupil04, Sam Pupil05, ... of grade 5.
    void growClass(int n)
    {
        qormod::StudentCount = n;
        for (auto* a : {&qormod::StudentSurname, &qormod::StudentUsed, &qormod::StudentGrade, &qormod::StudentGender,
                        &qormod::StudentID})
            a->redim(n);
        // Entries 1 to 3 stay as they are; only the added ones are filled.
        for (int i = 4; i <= n; ++i) {
            // Two digits with a leading zero keep text order equal to number order: Pupil09 sorts
            // before Pupil10.
            qormod::StudentSurname(i) = QStringLiteral("Pupil%1").arg(i, 2, 10, QLatin1Char('0'));
            qormod::StudentUsed(i) = QStringLiteral("Sam");
            qormod::StudentGrade(i) = QStringLiteral("5");
            qormod::StudentGender(i) = QStringLiteral("M");
            qormod::StudentID(i) = QString::number(90000 + i);
        }
    }
    void open()
    {
        w = frmPrintClass::instance();
        w->show();
        QCoreApplication::processEvents();
    }
    QStringList names() const
    {
        QStringList n;
        for (int r = 0; r < w->lstvisible->topLevelItemCount(); ++r)
            n << w->lstvisible->topLevelItem(r)->text(1);
        return n;
    }
    QString printToPdf(const QString& name)
    {
        const QString file = out.filePath(name);
        // The answer must be in place before the click, which is what brings up the dialog.
        script.answerPrintDialog(platform::PrintTarget{QString(), file});
        w->cmdClosePreview11(1)->click();
        return file;
    }
};
