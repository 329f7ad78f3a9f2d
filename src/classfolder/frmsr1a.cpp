#include "classfolder/frmsr1a.h"
#include "classfolder/frmsr1.h"
#include "platform/exceptions.h"
#include "platform/guarded.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/textstream.h"
#include "shared/qormod.h"
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

using namespace platform;
using namespace newstudents;

namespace {

const QStringList kFieldLabels = {
    QStringLiteral("1. Enter  Surname"), QStringLiteral("2. First name(s).   (e.g. Frederick William)"),
    QStringLiteral("3. Name used  (e.g. Fred)"), QStringLiteral("5. Grade"), QStringLiteral("6. Student ID"),
    QStringLiteral("7. PEN (optional)")};

QTreeWidget* CheckList(QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(2);
    list->setHeaderHidden(true);
    list->setRootIsDecorated(false);
    list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    return list;
}

void AddCheckRow(QTreeWidget* list, const QString& text)
{
    auto* item = new QTreeWidgetItem(list);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    item->setText(1, text);
}

bool IsTemplateMode(const QString& mode) { return mode.startsWith(QStringLiteral("NewStudentFromTemplate"), Qt::CaseInsensitive); }

} // namespace

frmSR1A::frmSR1A()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Create a New Student File"));
    auto* layout = new QVBoxLayout(this);

    auto* choices = new QHBoxLayout;
    cmdNewTemplate = new QPushButton(QStringLiteral("Create New Template"), this);
    cmdCopyTemplate = new QPushButton(QStringLiteral("Copy Template(s)"), this);
    choices->addWidget(cmdNewTemplate);
    choices->addWidget(cmdCopyTemplate);
    layout->addLayout(choices);

    fraNewStudent = new QGroupBox(QStringLiteral("New Student: ") + qormod::QorClass, this);
    auto* typed = new QVBoxLayout(fraNewStudent);
    for (int i = 0; i < 6; ++i) {
        typed->addWidget(new QLabel(kFieldLabels[i], fraNewStudent));
        txtData[i] = new QLineEdit(fraNewStudent);
        typed->addWidget(txtData[i]);
        if (i == 2) {
            auto* gender = new QHBoxLayout;
            gender->addWidget(new QLabel(QStringLiteral("4."), fraNewStudent));
            optMale = new QRadioButton(QStringLiteral("Male"), fraNewStudent);
            optFemale = new QRadioButton(QStringLiteral("Female"), fraNewStudent);
            gender->addWidget(optMale);
            gender->addWidget(optFemale);
            typed->addLayout(gender);
        }
    }
    layout->addWidget(fraNewStudent);

    fraList = new QGroupBox(this);
    auto* picks = new QVBoxLayout(fraList);
    lstMaster = CheckList(fraList);
    picks->addWidget(lstMaster);
    cboSelectDiv = new QComboBox(fraList);
    picks->addWidget(cboSelectDiv);
    lblNumStudents = new QLabel(QStringLiteral("Number of students selected: 0"), fraList);
    picks->addWidget(lblNumStudents);
    chkMixed = new QCheckBox(QStringLiteral("Apply 'Mixed Case feature' to student names"), fraList);
    picks->addWidget(chkMixed);
    layout->addWidget(fraList);

    lblChooseCBase = new QLabel(QStringLiteral("8. Choose a Comment Base"), this);
    lstCBases = new QListWidget(this);
    lblCBase = new QLabel(this);
    layout->addWidget(lblChooseCBase);
    layout->addWidget(lstCBases);
    layout->addWidget(lblCBase);

    fraCopyTemplate = new QGroupBox(QStringLiteral("Copy Templates from another class"), this);
    auto* copy = new QVBoxLayout(fraCopyTemplate);
    lstFromClasses = new QListWidget(fraCopyTemplate);
    lstfiles = CheckList(fraCopyTemplate);
    cmdOKCopyTemplate = new QPushButton(QStringLiteral("Proceed"), fraCopyTemplate);
    copy->addWidget(lstFromClasses);
    copy->addWidget(lstfiles);
    copy->addWidget(cmdOKCopyTemplate);
    layout->addWidget(fraCopyTemplate);

    auto* buttons = new QHBoxLayout;
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdSAVE = new QPushButton(QStringLiteral("SAVE New Student File"), this);
    cmdProceed = new QPushButton(QStringLiteral("Proceed"), this);
    buttons->addWidget(cmdCancel);
    buttons->addWidget(cmdSAVE);
    buttons->addWidget(cmdProceed);
    layout->addLayout(buttons);
    for (QPushButton* b : {cmdNewTemplate, cmdCopyTemplate, cmdCancel, cmdSAVE, cmdProceed, cmdOKCopyTemplate})
        b->setAutoDefault(false);

    connect(cmdNewTemplate, &QPushButton::clicked, this, guarded([this] { cmdNew_Click(0); }));
    connect(cmdCopyTemplate, &QPushButton::clicked, this, guarded([this] { cmdNew_Click(1); }));
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdSAVE, &QPushButton::clicked, this, guarded([this] { cmdSAVE_Action(); }));
    connect(cmdProceed, &QPushButton::clicked, this, guarded([this] { cmdProceed_Action(); }));
    connect(cmdOKCopyTemplate, &QPushButton::clicked, this, guarded([this] { cmdOKCopyTemplate_Action(); }));
    connect(lstCBases, &QListWidget::currentRowChanged, this, guarded([this] { lstCBases_Change(); }));
    connect(cboSelectDiv, &QComboBox::activated, this, guarded([this] { cboSelectDiv_Change(); }));
    connect(chkMixed, &QCheckBox::clicked, this, guarded([this] { chkMixed_Action(); }));
    connect(lstMaster, &QTreeWidget::itemChanged, this, [this] { CountTicked(); });
    connect(lstFromClasses, &QListWidget::currentRowChanged, this, guarded([this] { lstFromClasses_Change(); }));
    connect(lstfiles, &QTreeWidget::itemChanged, this,
            [this] { cmdOKCopyTemplate->setEnabled(!Ticked(lstfiles).isEmpty()); });
    for (QRadioButton* b : {optMale, optFemale})
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (!on)
                return;
            qormod::Sex = b == optMale ? QStringLiteral("M") : QStringLiteral("F");
            SaveEnable();
        });
    for (QLineEdit* t : txtData) {
        connect(t, &QLineEdit::textChanged, this, [this] { SaveEnable(); });
        // Quotes cannot stand in the class list.
        connect(t, &QLineEdit::editingFinished, this, [t] { t->setText(qormod::StripQuotes(t->text())); });
    }
    // The name used follows the first name only while nothing was typed into it.
    connect(txtData[1], &QLineEdit::editingFinished, this, [this] {
        if (txtData[2]->text().trimmed().isEmpty())
            txtData[2]->setText(NthField(txtData[1]->text().trimmed(), QStringLiteral(" "), 1));
    });
    // Return in the PEN field sets the gender as a click would.
    connect(txtData[5], &QLineEdit::returnPressed, this, [this] {
        if (!optMale->isChecked() && !optFemale->isChecked())
            return;
        (optMale->isChecked() ? optMale : optFemale)->toggled(true);
    });
}

void frmSR1A::Event_Open()
{
    mode = qormod::anons;
    FromTemStudent = IsTemplateMode(mode);
    qormod::Sex.clear();
    for (QWidget* w : {static_cast<QWidget*>(cmdNewTemplate), static_cast<QWidget*>(cmdCopyTemplate),
                       static_cast<QWidget*>(fraNewStudent), static_cast<QWidget*>(fraList),
                       static_cast<QWidget*>(fraCopyTemplate), static_cast<QWidget*>(cmdSAVE),
                       static_cast<QWidget*>(cmdProceed), static_cast<QWidget*>(lblChooseCBase),
                       static_cast<QWidget*>(lstCBases), static_cast<QWidget*>(lblCBase)})
        w->hide();
    if (FromTemStudent)
        NewCommentBase = qormod::CommentBase;
    if (qormod::Tem) {
        SetUpTemplate();
        return;
    }
    if (mode.endsWith(QStringLiteral("-Manual"), Qt::CaseInsensitive))
        SetUpTyped();
    else
        SetUpList();
}

void frmSR1A::SetUpTemplate()
{
    QStringList surnames;
    for (int i = 1; i <= qormod::StudentCount; ++i)
        surnames << qormod::StudentSurname(i);
    templateName = NextTemplateName(surnames, qormod::BULLET);
    setWindowTitle(QStringLiteral("Create a Student Template File: ") + templateName.name);
    if (templateName.number > 0)
        MsgBox(QStringLiteral("Because there is already at least one Template file in this class list,\n"
                              "this Template file will be named: ") +
               templateName.name);
    cmdNewTemplate->show();
    cmdCopyTemplate->show();
}

void frmSR1A::cmdNew_Click(int index)
{
    cmdNewTemplate->hide();
    cmdCopyTemplate->hide();
    if (index == 0) {
        lblChooseCBase->setText(QStringLiteral("1. Choose Comment Base"));
        cmdSAVE->setText(QStringLiteral("2. SAVE ") + templateName.name);
        SetUpTyped();
        fraNewStudent->hide();
        return;
    }
    if (qormod::StudentCount > 0) {
        MsgBox(QStringLiteral("You may copy Template files into only an empty Class Folder."));
        close();
        return;
    }
    SetUpCopyTemplate();
}

void frmSR1A::SetUpTyped()
{
    if (FromTemStudent)
        fraNewStudent->setTitle(QStringLiteral("New Student(s) from Template: ") + qormod::QorClass);
    fraNewStudent->show();
    cmdSAVE->show();
    if (!FromTemStudent) {
        lblChooseCBase->show();
        lstCBases->show();
        lblCBase->show();
        QStringList bases;
        for (const FolderItem& f : FolderItem(qormod::CommentsPath).Children())
            if (f.Directory())
                bases << f.Name();
        std::sort(bases.begin(), bases.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        lstCBases->addItems(bases);
    }
    SaveEnable();
}

void frmSR1A::SetUpList()
{
    fraList->show();
    cmdProceed->show();
    cmdProceed->setEnabled(false);
    chkMixed->setChecked(SameText(qormod::District, QStringLiteral("fenmark")));
    if (!FromTemStudent)
        SetUpTyped(), fraNewStudent->hide(), cmdSAVE->hide();
    ListCandidates();
}

void frmSR1A::ListCandidates()
{
    listing = true;
    lstMaster->clear();
    cboSelectDiv->clear();
    candidates.clear();
    const bool schoolwide = mode.endsWith(QStringLiteral("-Schoolwide"), Qt::CaseInsensitive);
    try {
        if (schoolwide) {
            const FolderItem master = FolderItem(qormod::QorPath).Child(qormod::DistrictMasterFile);
            if (qormod::DistrictMasterFile.isEmpty() || !master.Exists())
                MsgBox(QStringLiteral("Cannot open Schoolwide Data File for reading."));
            else
                candidates = ReadMasterFile(ReadFileBytes(master), SameText(qormod::District, QStringLiteral("tvj")),
                                            !FromTemStudent);
        } else {
            const FolderItem file(qormod::Anons2);
            if (qormod::Anons2.isEmpty() || !file.Exists() || file.Directory())
                MsgBox(QStringLiteral("Error creating student list"));
            else
                candidates = ReadClassListCandidates(ReadFileBytes(file));
        }
    } catch (const TypeMismatchException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    }
    const bool mixed = schoolwide && FromTemStudent && chkMixed->isChecked();
    for (const Candidate& c : candidates)
        AddCheckRow(lstMaster,
                    mixed ? c.division + QStringLiteral("- ") + qormod::MixedCase(c.student.Surname) +
                                QStringLiteral(", ") + qormod::MixedCase(c.student.Used)
                          : c.row);
    if (schoolwide)
        cboSelectDiv->addItems(Divisions(candidates));
    cboSelectDiv->setVisible(schoolwide);
    cboSelectDiv->setCurrentIndex(-1);
    listing = false;
    CountTicked();
}

QList<int> frmSR1A::Ticked(const QTreeWidget* list)
{
    QList<int> rows;
    for (int r = 0; r < list->topLevelItemCount(); ++r)
        if (list->topLevelItem(r)->checkState(0) == Qt::Checked)
            rows << r;
    return rows;
}

void frmSR1A::CountTicked()
{
    if (listing)
        return;
    const auto n = Ticked(lstMaster).size();
    lblNumStudents->setText(QStringLiteral("Number of students selected: ") + QString::number(n));
    cmdProceed->setEnabled(n >= 1);
}

void frmSR1A::cboSelectDiv_Change()
{
    const QString division = cboSelectDiv->currentText();
    listing = true;
    for (int r = 0; r < lstMaster->topLevelItemCount(); ++r)
        lstMaster->topLevelItem(r)->setCheckState(
            0, SameText(candidates[r].division, division) ? Qt::Checked : Qt::Unchecked);
    listing = false;
    CountTicked();
}

void frmSR1A::chkMixed_Action()
{
    if (FromTemStudent && mode.endsWith(QStringLiteral("-Schoolwide"), Qt::CaseInsensitive))
        ListCandidates();
    else
        chkMixed->setText(QStringLiteral("Apply 'Mixed Case feature' to student names WHEN FILES ARE SAVED"));
}

void frmSR1A::lstCBases_Change()
{
    if (lstCBases->currentItem() == nullptr)
        return;
    NewCommentBase = lstCBases->currentItem()->text();
    lblCBase->setText(NewCommentBase);
    SaveEnable();
}

void frmSR1A::SaveEnable()
{
    bool filled = optMale->isChecked() || optFemale->isChecked();
    for (int i = 0; i <= 4; ++i)
        filled = filled && !txtData[i]->text().trimmed().isEmpty();
    cmdSAVE->setEnabled(!NewCommentBase.isEmpty() && (qormod::Tem || filled));
}

void frmSR1A::cmdSAVE_Action()
{
    try {
        if (!qormod::Tem)
            for (QLineEdit* t : txtData)
                t->setText(t->text().trimmed());
        bool complete = !NewCommentBase.isEmpty();
        if (!qormod::Tem) {
            for (int i = 0; i <= 4; ++i)
                complete = complete && !txtData[i]->text().isEmpty();
            complete = complete && (optMale->isChecked() || optFemale->isChecked());
        }
        if (!complete) {
            MsgBox(qormod::Tem ? QStringLiteral("Comment Base must be selected first.")
                               : QStringLiteral("Student Surname, First Name, Name Used, Gender, Student ID number, "
                                                "and Comment Base must be selected."));
            return;
        }
        qormod::anon = 0;
        Candidate c;
        if (qormod::Tem)
            c.student = CListStudent{QStringLiteral("Tem") + QString::number(templateName.number), templateName.name,
                                     QString(), QString(), qormod::Sex, QString(), QString(), QString()};
        else
            c.student = CListStudent{txtData[4]->text(), txtData[0]->text(), txtData[1]->text(), txtData[2]->text(),
                                     qormod::Sex, txtData[3]->text(), txtData[5]->text(), QString()};
        FileSource source{FromTemStudent, 0, false};
        source.revision = FromTemStudent ? qormod::CBVersion : CommentBaseRevision(NewCommentBase);
        const AddResult result = AddStudents({c}, NewCommentBase, false, source);
        if (!result.refusals.isEmpty()) {
            MsgBox(result.refusals.first());
            return;
        }
        Finish(result);
    } catch (const NilObjectException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdSAVE"), e);
    }
}

void frmSR1A::cmdProceed_Action()
{
    try {
        const bool schoolwide = mode.endsWith(QStringLiteral("-Schoolwide"), Qt::CaseInsensitive);
        FileSource source{FromTemStudent, 0, schoolwide};
        source.revision = FromTemStudent ? qormod::CBVersion : CommentBaseRevision(NewCommentBase);
        QList<Candidate> ticked;
        for (int r : Ticked(lstMaster))
            ticked << candidates[r];
        const AddResult result = AddStudents(ticked, NewCommentBase, chkMixed->isChecked(), source);
        for (const QString& m : result.refusals)
            MsgBox(m);
        Finish(result);
    } catch (const NilObjectException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdProceed"), e);
    }
}

void frmSR1A::Finish(const AddResult&)
{
    if (frmSR1::exists())
        frmSR1::instance()->ShowStudentList();
    qormod::SaveCList();
    close();
}

void frmSR1A::SetUpCopyTemplate()
{
    fraCopyTemplate->show();
    cmdOKCopyTemplate->setEnabled(true);
    QStringList classes;
    for (const FolderItem& f : FolderItem(qormod::ClassPath).Children())
        if (f.Directory() && !SameText(f.Name(), qormod::QorClass))
            classes << f.Name();
    std::sort(classes.begin(), classes.end());
    lstFromClasses->addItems(classes);
}

void frmSR1A::lstFromClasses_Change()
{
    lstfiles->clear();
    sourceTemplates.clear();
    if (lstFromClasses->currentItem() == nullptr)
        return;
    const FolderItem folder = FolderItem(qormod::ClassPath).Child(lstFromClasses->currentItem()->text());
    const FolderItem file = folder.Child(QStringLiteral("CList.txt"));
    if (!file.Exists()) {
        MsgBox(QStringLiteral("Unable to open Clist.txt file"));
        return;
    }
    const ClassList list = ReadClassList(file);
    if (!list.IsCurrent()) {
        MsgBox(QStringLiteral("This class was created with an earlier version of Quorlane. It cannot be loaded into "
                              "Quorlane4 or later."));
        return;
    }
    sourceTemplates = TemplatesOf(list);
    for (const CListStudent& t : sourceTemplates)
        AddCheckRow(lstfiles, t.Surname);
}

void frmSR1A::cmdOKCopyTemplate_Action()
{
    try {
        QList<CListStudent> ticked;
        for (int r : Ticked(lstfiles))
            ticked << sourceTemplates[r];
        const QString from = lstFromClasses->currentItem() ? lstFromClasses->currentItem()->text() : QString();
        CopyTemplates(ticked, FolderItem(qormod::ClassPath).Child(from));
        if (frmSR1::exists())
            frmSR1::instance()->ShowStudentList();
        close();
    } catch (const TypeMismatchException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const NilObjectException& e) {
        MsgBox(QString::fromUtf8(e.what()));
    } catch (const std::exception& e) {
        ShowCatch(QStringLiteral("cmdOKCopyTemplate"), e);
    }
}

void frmSR1A::ShowCatch(const QString& context, const std::exception& e)
{
    qormod::ShowError(windowTitle() + QStringLiteral(": ") + context, e);
}
