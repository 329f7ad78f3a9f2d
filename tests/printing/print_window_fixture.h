#pragma once
// The report print window over Room12 (ReportFixture) with the built-in formats, format 2
// chosen; openForStudent() opens it as the report window does, openBatch() as the class
// folder window does.
#include "printing/frmreportprint.h"
#include "printing/reportdata.h"
#include "printing/reportlayout.h"
#include "printing/reportpages.h"
#include "settings/printprefs.h"
#include "settings/profile.h"
#include "shared/qormod.h"
#include "support/support.h"
#include "settings/pagesetup.h"
#include "studentreport/reportfixture.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPageLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Holds Shift down for its lifetime, as the keyboard reports it to the program.
class ShiftHeld {
public:
    explicit ShiftHeld(QWidget* w) : window(w->windowHandle())
    {
        QTest::keyPress(window, Qt::Key_Shift, Qt::ShiftModifier);
    }
    ~ShiftHeld() { QTest::keyRelease(window, Qt::Key_Shift, Qt::NoModifier); }

private:
    QWindow* window;
};

class PrintWindow : public testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    QTemporaryDir out;
    frmReportPrint* w = nullptr;
    // A small logo where Westhaven cards look for theirs.
    void writeWesthavenLogo()
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(20, 20, QImage::Format_RGB32).save(&buffer, "PNG");
        f.sandbox.write(QStringLiteral("Graphics/wht.pct"), png);
    }

    void SetUp() override
    {
        qormod::SetBuiltinFormats();
        qormod::PrintFormat = 2;
        qormod::PageSetup = qormod::New<QPageLayout>(qormod::DefaultPageSetup());
        qormod::QorProfile->DefaultZoom = 1;
    }
    void TearDown() override
    {
        if (frmReportPrint::exists()) {
            frmReportPrint::instance()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Opens the window as the report window does, for student index already loaded.
    void openForStudent(int index)
    {
        qormod::WhichStudent = index;
        qormod::Student = qormod::StudentFirstname(index) + QLatin1Char(' ') + qormod::StudentSurname(index);
        ASSERT_EQ(printing::GetStudentData(false, QStringLiteral("test")), printing::StudentData::Loaded);
        qormod::anon = 0;
        open();
    }
    // Shown, once the report's pages are all laid out and counted.
    void open()
    {
        w = frmReportPrint::instance();
        w->show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(qortest::WaitUntil([this] { return w->PagesCounted(); }));
    }
    void openBatch()
    {
        qormod::anon = 1;
        open();
    }
    // The pages of the report the window shows, drawn whole with its options.
    QList<QImage> drawnWhole() const
    {
        printing::ReportOptions o;
        o.wf = w->wf;
        o.logo = qormod::GraphicIncluded;
        o.breakTopic = w->Breaktopic;
        o.windowTitle = w->windowTitle();
        o.grades = &w->grades;
        o.notices = &w->notices;
        return printing::DrawPreview(o, qRound(qormod::PageHeight(*qormod::PageSetup)),
                                     frmReportPrint::PictureResolution);
    }
    QTreeWidgetItem* row(int r) { return w->lstFiles->topLevelItem(r); }
    int rowOf(const QString& text)
    {
        for (int r = 0; r < w->lstFiles->topLevelItemCount(); ++r)
            if (row(r)->text(1).contains(text))
                return r;
        return -1;
    }
    QString pdf(const QString& name) { return out.filePath(name); }
    void expectPdfTo(const QString& path) { script.answerPrintDialog(platform::PrintTarget{QString(), path}); }
};
