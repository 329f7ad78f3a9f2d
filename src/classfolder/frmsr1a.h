#pragma once
#include "classfolder/newstudents.h"
#include "platform/window.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <array>

// Adds students or report templates to the open class. The mode comes from the opener:
// qormod::anons (the six student modes), qormod::Anons2 (the class list file) and
// qormod::Tem (templates). The writing is newstudents' work; this window gathers the choices.
class frmSR1A : public QDialog, public platform::SingleWindow<frmSR1A, true> {
    Q_OBJECT
public:
    frmSR1A();
    void Event_Open();

    // Template mode: the three choices.
    QPushButton* cmdNewTemplate = nullptr;
    QPushButton* cmdCopyTemplate = nullptr;
    QPushButton* cmdCancel = nullptr;

    // A student or template typed by hand.
    QGroupBox* fraNewStudent = nullptr;
    std::array<QLineEdit*, 6> txtData{};
    QRadioButton* optMale = nullptr;
    QRadioButton* optFemale = nullptr;
    QPushButton* cmdSAVE = nullptr;

    // The comment base of the new students (all modes but from-template).
    QLabel* lblChooseCBase = nullptr;
    QListWidget* lstCBases = nullptr;
    QLabel* lblCBase = nullptr;

    // Students picked from a class list file or the schoolwide master file.
    QGroupBox* fraList = nullptr;
    QTreeWidget* lstMaster = nullptr;
    QComboBox* cboSelectDiv = nullptr;
    QLabel* lblNumStudents = nullptr;
    QCheckBox* chkMixed = nullptr;
    QPushButton* cmdProceed = nullptr;

    // Templates copied from another class.
    QGroupBox* fraCopyTemplate = nullptr;
    QListWidget* lstFromClasses = nullptr;
    QTreeWidget* lstfiles = nullptr;
    QPushButton* cmdOKCopyTemplate = nullptr;

    QString mode;
    QString NewCommentBase;
    bool FromTemStudent = false;
    newstudents::TemplateName templateName;

    void cmdNew_Click(int index);
    void cmdSAVE_Action();
    void cmdProceed_Action();
    void cmdOKCopyTemplate_Action();
    void lstCBases_Change();
    void cboSelectDiv_Change();
    void chkMixed_Action();
    void lstFromClasses_Change();
    void SaveEnable();
    // The ticked rows of a check-box list.
    static QList<int> Ticked(const QTreeWidget* list);

private:
    QList<newstudents::Candidate> candidates;
    QList<CListStudent> sourceTemplates;
    bool listing = false;

    void SetUpTemplate();
    void SetUpTyped();
    void SetUpList();
    void SetUpCopyTemplate();
    void ListCandidates();
    void CountTicked();
    void Finish(const newstudents::AddResult& result);
    void ShowCatch(const QString& context, const std::exception& e);
};
