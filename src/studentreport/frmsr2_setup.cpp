// Setting the report window up for a student, a template and the class's district rules.
#include "platform/anchors.h"
#include "platform/strings.h"
#include "platform/window.h"
#include "shared/qormod.h"
#include "studentreport/frmsr2.h"
#include <QSignalBlocker>

using namespace platform;
using namespace studentreport;

void frmSR2::Event_Open()
{
    FirstTime = true;
    lstStudents->clear();
    rowStudent.clear();
    for (int i = 1; i <= qormod::StudentCount; ++i) {
        const QString entry = qormod::MasterList(i);
        if (InStr(entry, QStringLiteral("template")) > 0)
            continue;
        QString text = NthField(entry, QStringLiteral("~"), 1);
        if (qormod::splitclass && qormod::SplitGrades && InStr(text, QStringLiteral("-")) > 0)
            text = Mid(text, InStr(text, QStringLiteral("-")) + 1);
        lstStudents->addItem(text);
        rowStudent << static_cast<int>(Val(NthField(entry, QStringLiteral("~"), 2)));
    }
    SetupStudent();
    SetDropDownName();
    // The teacher starts by choosing a topic; Space on "<<" would leave the student.
    lstTOPICS->setFocus();
    FirstTime = false;
}

void frmSR2::SetupStudent()
{
    try {
        const int s = qormod::WhichStudent;
        lblStName->setText(qormod::StudentFirstname(s) + QStringLiteral(" ") + qormod::StudentSurname(s));
        lblCBase->setText(qormod::CommentsPath + qormod::SEP + qormod::CommentBase);
        lblClass->setText(qormod::ClassPath + qormod::SEP + qormod::QorClass);
        Insert_Topics();
        if (qormod::Tem) {
            cmdRename->setEnabled(false);
            cmdTemplate->setVisible(true);
            lstStudents->setVisible(false);
            cmdNextStu(0)->setVisible(false);
            cmdNextStu(1)->setVisible(false);
            fraEdReports->setTitle(QStringLiteral("Edit Template Comments"));
            cmdSaveExit->setText(QStringLiteral("Save Template, then Exit"));
            cmdSaveOnly->setText(QStringLiteral("Save Template"));
            fraStudentUtilities->setTitle(QStringLiteral("Utilities"));
            cmdSFOOT->setText(qormod::Sfoot.isEmpty() ? QStringLiteral("Edit Template Closing Comments")
                                                      : QStringLiteral("* Edit Template Closing Comments"));
            cmdSHEAD->setText(qormod::Shead.isEmpty() ? QStringLiteral("Edit Template Opening Comments")
                                                      : QStringLiteral("* Edit Template Opening Comments"));
        }
        ReportButtons b;
        b.term3Caption = cmdTerm3->text();
        b.term3Enabled = cmdTerm3->isEnabled();
        b.gradesVisible = !cmdGrades->isHidden();
        b.gradesEnabled = cmdGrades->isEnabled();
        ApplySetupRules(b);
        cmdTerm3->setText(b.term3Caption);
        cmdTerm3->setEnabled(b.term3Enabled);
        cmdGrades->setVisible(b.gradesVisible);
        cmdGrades->setEnabled(b.gradesEnabled);
        ApplyMarker(b.marker);
        if (b.specialPrograms) {
            // The frame goes above a shorter topic list; the places are the design's, so
            // they hold at any window size and for every student.
            const QPoint frame = fraEdReports->pos();
            inReports->place(cmdSHEAD, QRect(169, 165, 400, 20).translated(-frame));
            inReports->place(lstTOPICS, QRect(155, 192, 423, 198).translated(-frame));
            showfraLACESL(true);
            txtLACESLdiv->setText(qormod::LACESLdiv);
            if (qormod::WhichLACESLformat) {
                txtLACESLct->setText(qormod::LACESLClassroomTeacher);
            } else {
                txtLACESLct->setVisible(false);
                lblLACESLct->setVisible(false);
            }
            qormod::ExitSafe = true;
        }
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("SetupStudent"), e);
    }
}

void frmSR2::ApplyMarker(Marker marker)
{
    switch (marker) {
    case Marker::Neutral:
        shaPSRfenmark->FillColor = shaPSRfenmark->BorderColor = QColor(170, 170, 170);
        shaPSRfenmark->setVisible(true);
        break;
    case Marker::Missing:
        // Missing data is always shown, also where an earlier state had hidden the marker.
        shaPSRfenmark->FillColor = QColor(200, 10, 10);
        shaPSRfenmark->BorderColor = QColor(0, 0, 0);
        shaPSRfenmark->setVisible(true);
        break;
    case Marker::Hidden:
        shaPSRfenmark->setVisible(false);
        break;
    case Marker::Unchanged:
        break;
    }
    shaPSRfenmark->update();
}

void frmSR2::ApplyTerm3Label(const Term3Label& label)
{
    if (!label.caption.isEmpty())
        cmdTerm3->setText(label.caption);
    ApplyMarker(label.marker);
}

void frmSR2::SetDropDownName()
{
    // By class index: two students of the same name are still told apart.
    const int row = rowStudent.indexOf(qormod::WhichStudent);
    if (row < 0)
        return;
    const QSignalBlocker block(lstStudents);
    lstStudents->setCurrentIndex(row);
    // A screen reader speaks no drop-down box's value: the title and the box's name name the
    // student.
    platform::TitleNaming(this, Title, lstStudents->currentText());
    lblStudents->setText(QStringLiteral("Student: ") + lstStudents->currentText());
}
