#include "printing/frmesisattend.h"
#include "printing/printsettings.h"
#include "settings/reportsettings.h"
#include "studentreport/reportfixture.h"
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class Chooser : public testing::Test {
protected:
    ReportFixture f;
    qortest::DialogScript script;
    void SetUp() override
    {
        qormod::CustomDivision = QStringLiteral("5");
        qormod::WhichStudent = Pete;
        qormod::ReportIniGetItems();
        qormod::INIdex = printing::FindReportEntry(qormod::StudentID(Pete));
        QByteArray lines;
        for (int i = 1; i <= 12; ++i)
            lines += "\"Name" + QByteArray::number(i) + "\",\"P\",\"05\",\"7\",1\r\n";
        f.sandbox.write(QStringLiteral("eSISATTEND.dat"), lines);
    }
    const RepSettings& rs() { return *qormod::ReportSettings; }
};

TEST_F(Chooser, PickModeTiesTheRecordNumber)
{
    qormod::anons = QStringLiteral("picstudent");
    script.onModal<frmeSISAttend>([](frmeSISAttend& d) {
        ASSERT_EQ(d.lstESIS->count(), 12);
        EXPECT_EQ(d.lstESIS->item(0)->text(), QStringLiteral("001. Name1, P - Div. 05 Grade 7"));
        EXPECT_TRUE(d.lblI->text().startsWith(QStringLiteral("Olsen, Pete Division 5  Grade: ")));
        EXPECT_FALSE(d.cmdOK(0)->isEnabled()); // nothing chosen yet
        d.lstESIS->setCurrentRow(11);
        EXPECT_EQ(d.cmdOK(0)->text(), QStringLiteral("Use: Name12, P - Div. 05 Grade 7"));
        if (qEnvironmentVariableIsSet("QOR_SHOTS"))
            d.grab().save(qEnvironmentVariable("QOR_SHOTS") + QStringLiteral("/frmeSISAttend.png"));
        d.cmdOK(0)->click();
    });
    EXPECT_TRUE(frmeSISAttend::Choose());
    EXPECT_EQ(qormod::anon, 10);
    EXPECT_EQ(rs().eSISAttendUseThisRecord(qormod::INIdex), QStringLiteral("012"));
    EXPECT_TRUE(f.read(QStringLiteral("ReportSettings.ini")).contains("eSISAttendUseThisRecord=012"));
}

TEST_F(Chooser, LookupModeTiesTheIdentityAndCancelTiesNothing)
{
    qormod::anons = QStringLiteral("text of the not-found dialog");
    script.onModal<frmeSISAttend>([](frmeSISAttend& d) {
        EXPECT_TRUE(d.lblI->text().startsWith(QStringLiteral("Click on the student")));
        d.lstESIS->setCurrentRow(2);
        d.cmdOK(0)->click();
    });
    EXPECT_TRUE(frmeSISAttend::Choose());
    EXPECT_EQ(qormod::anon, 1);
    EXPECT_EQ(rs().eSISAttendSurname(qormod::INIdex), QStringLiteral("Name3"));
    EXPECT_EQ(rs().eSISAttendDivision(qormod::INIdex), QStringLiteral("05"));
    EXPECT_TRUE(rs().eSISAttendUseThisRecord(qormod::INIdex).isEmpty());

    const QByteArray saved = f.read(QStringLiteral("ReportSettings.ini"));
    script.onModal<frmeSISAttend>([](frmeSISAttend& d) {
        d.lstESIS->setCurrentRow(5);
        d.cmdOK(1)->click();
    });
    EXPECT_FALSE(frmeSISAttend::Choose());
    EXPECT_NE(qormod::anon, 1);
    EXPECT_NE(qormod::anon, 10);
    EXPECT_EQ(f.read(QStringLiteral("ReportSettings.ini")), saved);
}

TEST_F(Chooser, TheSchoolsFileInItsSettingsFolderIsListedAndTied)
{
    const QString program = f.sandbox.programPath() + QStringLiteral("/eSISATTEND.dat");
    qortest::writeFile(platform::SchoolSettingsFolder().AbsolutePath() + QStringLiteral("/eSISATTEND.dat"),
                       qortest::readAll(program));
    QFile::remove(program);
    qormod::anons = QStringLiteral("picstudent");
    script.onModal<frmeSISAttend>([](frmeSISAttend& d) {
        ASSERT_EQ(d.lstESIS->count(), 12);
        d.lstESIS->setCurrentRow(2);
        d.cmdOK(0)->click();
    });
    EXPECT_TRUE(frmeSISAttend::Choose());
    EXPECT_EQ(rs().eSISAttendUseThisRecord(qormod::INIdex), QStringLiteral("003"));
}

TEST_F(Chooser, MissingFileSaysSoAndListsNothing)
{
    QFile::remove(f.sandbox.programPath() + QStringLiteral("/eSISATTEND.dat"));
    script.expectMsgBox(QStringLiteral("Error opening attendance file: eSISATTEND.dat"));
    script.onModal<frmeSISAttend>([](frmeSISAttend& d) {
        EXPECT_EQ(d.lstESIS->count(), 0);
        d.cmdOK(1)->click();
    });
    EXPECT_FALSE(frmeSISAttend::Choose());
}

} // namespace
