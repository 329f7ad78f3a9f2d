/*
 * Runs the batch import window: the teacher picks a data path, class, comment base and topic, and
 * OK imports it. A choice fills the next list and empties what depended on the old one, while the
 * values go into state, whose methods read the files and do the import. The list handlers work on
 * selection signals, so code that clears or fills a list blocks them first. Choosing a topic is
 * what enables cmdOK. After a run, BatchDone makes the next choice in a list reread the
 * destination class. Event_Open has to run before the window is used, since it sets the
 * destination paths and captions.
 */
#include "commentbase/frmbtchi.h"
#include "commentbase/frmbatrpt.h"
#include "platform/designfont.h"
#include "platform/folderitem.h"
#include "platform/guarded.h"
#include "platform/keyboard.h"
#include "platform/messages.h"
#include "platform/strings.h"
#include "platform/ui.h"
#include "shared/qormod.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>

using namespace platform;

namespace {

const QString CR = QStringLiteral("\r");
// The caption also serves as a flag: lstFromCBase_Change acts on a selection only while
// lblFromCbase shows this text, so giving the label other words switches that handler off.
const QString StepCBase = QStringLiteral("3. Select source Comment Base.");
const QString StepTopic = QStringLiteral("4. Select source topic.");

QString SelectedText(const QListWidget* list)
{
    const QList<QListWidgetItem*> items = list->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

void ShowLines(QPlainTextEdit* area, const QString& text) { area->setPlainText(DisplayText(text)); }

} // namespace

frmBtchI::frmBtchI()
{
    Layout();
    CreateControls();
    OnWindowKeyDown(this, WindowKeys::Escape);
}

void frmBtchI::Layout()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(733, 520);
}

void frmBtchI::CreateControls() { _CreateControls0(); }

void frmBtchI::_CreateControls0()
{
    const QFont plain = DesignFont(QStringLiteral("Helvetica"), 12);
    setFont(plain);
    // Positions are given in window coordinates even for controls inside a frame: txttocbase at
    // 49, 394 in FraTo, whose corner is 6, 345, belongs at 43, 49 within that frame.
    auto label = [this](QWidget* parent, const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, parent);
        PlaceInWindow(l, this, left, top, width, height);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    auto bevel = [this](QWidget* parent, const QString& caption, int left, int top, int width, int height) {
        return BevelInWindow(parent, this, caption, left, top, width, height);
    };
    auto list = [this](QWidget* parent, int left, int top, int width, int height) {
        auto* l = new QListWidget(parent);
        PlaceInWindow(l, this, left, top, width, height);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return l;
    };
    auto area = [this](QWidget* parent, int left, int top, int width, int height) {
        auto* a = new QPlainTextEdit(parent);
        PlaceInWindow(a, this, left, top, width, height);
        a->setReadOnly(true);
        a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        a->setStyleSheet(QStringLiteral("QPlainTextEdit { background-color: #CCCCCC; color: black; }"));
        return a;
    };

    lblTitle = label(this, QStringLiteral("Label:"), 21, 3, 694, 25);
    lblTitle->setFont(DesignFont(QStringLiteral("Helvetica"), 18));
    lblTitle->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    fraFrom = new QGroupBox(QStringLiteral("Import Topic Comments From: "), this);
    fraFrom->setGeometry(11, 28, 716, 274);
    // Where the design's height would cut a caption's text, the label is taller.
    lbl1 = label(fraFrom, QStringLiteral("1."), 19, 49, 17, 14);
    popPath = new QComboBox(fraFrom);
    PlaceInWindow(popPath, this, 37, 44, 375, 24);
    cmdNewFolder = bevel(fraFrom, QStringLiteral("Select Other Source"), 427, 44, 126, 24);
    // Nothing shows the eject button: volumes are unmounted by the system.
    cmdEject = bevel(fraFrom, QStringLiteral("Eject Disk"), 635, 46, 80, 18);
    cmdEject->hide();
    lblFromClass = label(fraFrom, QStringLiteral("2. Select source class."), 19, 74, 228, 16);
    lstFromClasses = list(fraFrom, 27, 96, 205, 86);
    lblFromCbase = label(fraFrom, StepCBase, 19, 184, 228, 16);
    lstFromCBase = list(fraFrom, 27, 200, 205, 86);
    lblStudents(1) = label(fraFrom, QStringLiteral("Students linked to CBase:"), 268, 76, 162, 16);
    txtfromstudents = area(fraFrom, 261, 96, 169, 188);
    lblFromTopic = label(fraFrom, StepTopic, 462, 76, 166, 16);
    lstFromTopics = list(fraFrom, 455, 99, 260, 184);
    cmdOK = bevel(this, QString(), 52, 314, 360, 24);
    cmdOK->setEnabled(false);
    cmdExit = bevel(this, QStringLiteral("Exit"), 565, 314, 150, 24);
    FraTo = new QGroupBox(QStringLiteral("To:"), this);
    FraTo->setGeometry(6, 345, 721, 160);
    lblToCBase = label(FraTo, QStringLiteral("Lbl"), 27, 362, 401, 30);
    txttocbase = area(FraTo, 49, 394, 379, 104);
    lblStudents(0) = label(FraTo, QStringLiteral("lbl"), 455, 362, 265, 30);
    txtToStudents = area(FraTo, 455, 394, 260, 104);
    // Tab reaches every button; a click leaves the focus where it was. A screen reader names the
    // path box by its step's label and the lists by what they hold.
    for (QPushButton* button : {cmdNewFolder, cmdEject, cmdOK, cmdExit})
        button->setFocusPolicy(Qt::TabFocus);
    lbl1->setBuddy(popPath);
    lstFromClasses->setAccessibleName(QStringLiteral("Source class"));
    lstFromCBase->setAccessibleName(QStringLiteral("Source comment base"));
    lstFromTopics->setAccessibleName(QStringLiteral("Source topic"));
    txtfromstudents->setAccessibleName(QStringLiteral("Students linked to CBase"));
    // The two areas of the destination are named by the label above each, not by their frame.
    lblToCBase->setBuddy(txttocbase);
    lblStudents(0)->setBuddy(txtToStudents);
    // A screen reader hears each drop-down box's value with its label.
    platform::SpeakValues(this);
    // Looks twice a second for volumes that have come or gone, until cmdExit_Action stops it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);

    connect(cmdOK, &QPushButton::clicked, this, guarded([this] { cmdOK_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, guarded([this] { cmdExit_Action(); }));
    connect(cmdNewFolder, &QPushButton::clicked, this, guarded([this] { cmdNewFolder_Action(); }));
    connect(cmdEject, &QPushButton::clicked, this, guarded([this] { cmdEject_Action(); }));
    connect(popPath, &QComboBox::currentIndexChanged, this, guarded([this] { popPath_Change(); }));
    connect(lstFromClasses, &QListWidget::itemSelectionChanged, this, guarded([this] { lstFromClasses_Change(); }));
    connect(lstFromCBase, &QListWidget::itemSelectionChanged, this, guarded([this] { lstFromCBase_Change(); }));
    connect(lstFromTopics, &QListWidget::itemSelectionChanged, this, guarded([this] { lstFromTopics_Change(); }));
    connect(Timer1, &QTimer::timeout, this, guarded([this] { Timer1_Action(); }));
    Timer1->start();
}

// ---- Opening and leaving

void frmBtchI::Event_Open()
{
    // Remembers the program's CommentsPath so that cmdExit_Action can put it back when the window
    // is left.
    state.Origpath = qormod::CommentsPath;
    state.tocommentspath = qormod::CommentsPath;
    state.BatchDone = false;
    state.toclasspath = qormod::ClassPath;
    state.toclass = qormod::QorClass;

    cmdOK->setText(QStringLiteral("Batch Import Topic Comments"));
    lblTitle->setText(QStringLiteral("Batch Import Topic Comments"));
    setWindowTitle(batchimport::Title);
    FraTo->setTitle(QStringLiteral("To: ") + state.toclasspath + qormod::SEP + state.toclass);
    lblStudents(0)->setText(QStringLiteral("Students in Destination Class:\n(*=comments imported)"));

    // The students come first because the comment base names are collected from them. Selecting a
    // path row then runs popPath_Change, which fills the class list; with no matching row the box
    // stays without a choice.
    GetToStudents();
    GetToCBases();
    FillPathRows();
    const int row = ReselectRow();
    if (row >= 0)
        SelectPathRow(row);
    // With both frames hidden no topic can be chosen, so cmdOK stays disabled and Exit is what
    // remains.
    if (CommentBaseMissing) {
        fraFrom->hide();
        FraTo->hide();
        lblTitle->setText(QStringLiteral("Batch Import not possible: Comment Base(s) missing"));
    }
}

void frmBtchI::cmdExit_Action()
{
    qormod::CommentsPath = state.Origpath;
    Timer1->stop();
    done(Rejected);
}

bool frmBtchI::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdExit_Action();
    return false;
}

// The window has no close box: any other way out leaves as Exit does.
void frmBtchI::reject() { cmdExit_Action(); }

// ---- The destination

void frmBtchI::GetToStudents()
{
    // Emptied first: a list that is refused or unreadable leaves the area blank, though state
    // still holds the earlier students.
    txtToStudents->clear();
    if (state.GetToStudents())
        ShowToStudents();
}

void frmBtchI::ShowToStudents() { ShowLines(txtToStudents, state.ToStudentsText()); }

void frmBtchI::GetToCBases()
{
    const QStringList names = state.ToCBaseNames();
    ShowLines(txttocbase, names.isEmpty() ? QString() : names.join(CR) + CR);
    lblToCBase->setText(QStringLiteral("Comment Base(s) linked to\nstudents in this class"));
    CommentBaseMissing = !state.GetToCBases();
}

// Keeps the asterisks of the last run on screen until the teacher makes a new choice in a list.
// The flag is cleared after the reread, so further choices skip it until another run.
void frmBtchI::ResetAfterBatch()
{
    if (!state.BatchDone)
        return;
    GetToStudents();
    state.BatchDone = false;
}

// ---- The data path and the source folder

void frmBtchI::FillPathRows()
{
    // Adding the first row to an empty box makes it current, which would start popPath_Change with
    // the rows half built.
    const QSignalBlocker block(popPath);
    popPath->clear();
    // Row 0 has to be the default folder: popPath_Change and ReselectRow count on it. The volume
    // loop leaves that path out so that it is not listed twice.
    popPath->addItem(qormod::DefClassPath, qormod::DefClassPath);
    for (const FolderItem& volume : Volumes()) {
        const FolderItem root = volume.Child(QStringLiteral("Quorlane4"));
        if (!root.Directory())
            continue;
        const QString classes = root.Child(QStringLiteral("Classes")).AbsolutePath();
        if (!SameText(classes, qormod::DefClassPath))
            popPath->addItem(classes, classes);
    }
    // No row is current after a refill, so the caller's SelectPathRow counts as a change and loads
    // the classes again.
    popPath->setCurrentIndex(-1);
}

// Gives 0 when ClassPath is empty or the default folder, otherwise the first row that matches
// ClassPath or the Classes folder on the volume in Floppy, and -1 when none does. Floppy is joined
// without SEP, so it has to end in a separator itself for the paths to match.
int frmBtchI::ReselectRow() const
{
    if (qormod::ClassPath.isEmpty() || SameText(qormod::ClassPath, qormod::DefClassPath))
        return 0;
    const QString lastVolume = qormod::Floppy + QStringLiteral("Quorlane4") + qormod::SEP + QStringLiteral("Classes");
    for (int r = 0; r < popPath->count(); ++r) {
        const QString classes = popPath->itemData(r).toString();
        if (SameText(classes, qormod::ClassPath) || (!qormod::Floppy.isEmpty() && SameText(classes, lastVolume)))
            return r;
    }
    return -1;
}

// The box sends no signal when its current row is set again, so the handler is then called
// directly; either way popPath_Change runs once.
void frmBtchI::SelectPathRow(int row)
{
    if (popPath->currentIndex() == row)
        popPath_Change();
    else
        popPath->setCurrentIndex(row);
}

// Empties what depends on the data path. The blockers keep the clearing of a list with a selection
// from starting its change handler, and cmdOK goes off because the topic it would import is no
// longer shown.
void frmBtchI::ClearSource()
{
    const QSignalBlocker b1(lstFromClasses);
    const QSignalBlocker b2(lstFromCBase);
    const QSignalBlocker b3(lstFromTopics);
    lstFromClasses->clear();
    lstFromTopics->clear();
    lstFromCBase->clear();
    txtfromstudents->clear();
    cmdOK->setEnabled(false);
}

void frmBtchI::popPath_Change()
{
    try {
        const int row = popPath->currentIndex();
        if (row < 0)
            return;
        if (row == 0) {
            state.frompath = qormod::DefClassPath;
            state.frompath2 = qormod::DefCommentsPath;
        } else {
            // Every other row names a Classes folder of a Quorlane4 folder: its comment bases lie beside it.
            const FolderItem classes(popPath->itemData(row).toString());
            state.frompath = classes.AbsolutePath();
            state.frompath2 = classes.Parent().Child(QStringLiteral("Comments")).AbsolutePath();
        }
        GetToStudents();
        ClearSource();
        WaitCursor wait;
        const QString destination = state.toclasspath + qormod::SEP + state.toclass;
        QStringList classes;
        // Offers folders only, without leftovers and without the destination class itself. The
        // whole path is compared, so with 7A as the destination a class 7A under another data path
        // can still be chosen.
        for (const FolderItem& item : FolderItem(state.frompath).Children()) {
            if (item.Directory() && !IsLeftover(item.Name()) &&
                !SameText(state.frompath + qormod::SEP + item.Name(), destination))
                classes << item.Name();
        }
        std::sort(classes.begin(), classes.end(), [](const QString& a, const QString& b) { return StrComp(a, b) < 0; });
        {
            const QSignalBlocker block(lstFromClasses);
            lstFromClasses->addItems(classes);
        }
        fraFrom->setTitle(QStringLiteral("From: ") + state.frompath);
    } catch (const std::exception& e) {
        qormod::ShowError(batchimport::Title + QStringLiteral(": popPath"), e);
    }
}

void frmBtchI::Timer1_Action()
{
    // The count in numvolumes is updated before the refill, so one change is handled once: going
    // from 2 to 3 volumes rebuilds the rows on one tick, and the next tick finds 3 and returns.
    const int volumes = VolumeCount();
    if (volumes == qormod::numvolumes)
        return;
    qormod::numvolumes = volumes;
    FillPathRows();
    const int row = ReselectRow();
    if (row >= 0)
        SelectPathRow(row);
}

void frmBtchI::cmdEject_Action() {}

void frmBtchI::cmdNewFolder_Action()
{
    try {
        FolderItem chosen = SelectFolder(QStringLiteral("Select a new source for this batch import"),
                                         FolderItem(qormod::QorPath), QStringLiteral("Quorlane: Select New Source"),
                                         QStringLiteral("Select"));
        if (chosen.IsNull())
            return;
        // Three choices lead to the same source: the Quorlane4 folder, its Classes folder, which
        // steps up to the parent here, or a folder that holds Quorlane4, which steps down below.
        if (SameText(chosen.Name(), QStringLiteral("Classes")))
            chosen = chosen.Parent();
        if (!SameText(chosen.Name(), QStringLiteral("Quorlane4"))) {
            const FolderItem inner = chosen.Child(QStringLiteral("Quorlane4"));
            if (!inner.Directory()) {
                MessageDialog d;
                d.icon = MessageDialog::Icon::Question;
                d.title = QStringLiteral("Quorlane - Not a Quorlane4 folder");
                d.message = chosen.Name() + QStringLiteral(" is not a Quorlane4 folder. Please try again.");
                d.ShowModal(this);
                return;
            }
            chosen = inner;
        }
        ClearSource();
        // The chosen folder itself is the source, wherever it lies on its volume.
        const QString classes = chosen.Child(QStringLiteral("Classes")).AbsolutePath();
        // The box shows the folder with a closing separator, but the row's data is the Classes
        // path, which popPath_Change reads.
        popPath->addItem(chosen.AbsolutePath() + qormod::SEP, classes);
        SelectPathRow(popPath->count() - 1);
        fraFrom->setTitle(QStringLiteral("From: ") + state.frompath);
    } catch (const std::exception& e) {
        qormod::ShowError(batchimport::Title + QStringLiteral(": cmdNewFolder"), e);
    }
}

// ---- Choosing the source class, comment base and topic

void frmBtchI::BatchGetFromTopics()
{
    const QSignalBlocker block(lstFromTopics);
    lstFromTopics->clear();
    // A missing base also empties the comment base list and the student area, so neither shows a
    // choice that has no topics.
    if (!state.BatchGetFromTopics()) {
        const QSignalBlocker b(lstFromCBase);
        txtfromstudents->clear();
        lstFromCBase->clear();
        return;
    }
    // The rows keep the order of fromTopics, because lstFromTopics_Change turns the row number
    // into the topic number.
    for (const batchimport::TopicRow& t : state.fromTopics)
        lstFromTopics->addItem(t.name);
}

void frmBtchI::lstFromClasses_Change()
{
    try {
        const QString chosen = SelectedText(lstFromClasses);
        if (lstFromClasses->selectedItems().isEmpty())
            return;
        WaitCursor wait;
        ResetAfterBatch();
        {
            const QSignalBlocker b1(lstFromCBase);
            const QSignalBlocker b2(lstFromTopics);
            txtfromstudents->clear();
            lstFromCBase->clear();
            lstFromTopics->clear();
        }
        // The blocked clearing above sends no signal, and lstFromTopics_Change ignores an empty
        // selection anyway, so the button has to be disabled here.
        cmdOK->setEnabled(false);
        state.fromclass = chosen;
        fraFrom->setTitle(QStringLiteral("From: ") + state.frompath + qormod::SEP + state.fromclass);
        if (state.ReadFromClass(chosen) == batchimport::BatchImport::FromClass::Refused)
            return;
        const QStringList bases = state.FromCBaseRows();
        {
            const QSignalBlocker block(lstFromCBase);
            lstFromCBase->addItems(bases);
        }
        // With one base there is nothing to choose: it is taken at once, the topics become step 3,
        // and the new label text makes lstFromCBase_Change ignore clicks. Templates are left out
        // of the student list here, but are listed when a base is picked by hand.
        if (bases.size() == 1) {
            lblFromCbase->setText(QStringLiteral("  Comment Base for all students"));
            lblFromTopic->setText(QStringLiteral("3. Select source topic."));
            state.fromCBase = bases.first();
            ShowLines(txtfromstudents, state.FromStudentsText(state.fromCBase, true));
            BatchGetFromTopics();
        } else {
            lblFromCbase->setText(StepCBase);
            lblFromTopic->setText(StepTopic);
        }
    } catch (const std::exception& e) {
        qormod::ShowError(batchimport::Title + QStringLiteral(": lstFromClasses"), e);
    }
}

void frmBtchI::lstFromCBase_Change()
{
    if (lstFromCBase->selectedItems().isEmpty())
        return;
    if (!SameText(lblFromCbase->text(), StepCBase))
        return;
    WaitCursor wait;
    ResetAfterBatch();
    cmdOK->setEnabled(false);
    state.fromCBase = SelectedText(lstFromCBase);
    ShowLines(txtfromstudents, state.FromStudentsText(state.fromCBase, false));
    BatchGetFromTopics();
}

void frmBtchI::lstFromTopics_Change()
{
    if (lstFromTopics->selectedItems().isEmpty())
        return;
    // Choosing another topic straight after a run arrives here without a change of class or
    // comment base, so the destination is reread here as well.
    ResetAfterBatch();
    // List rows count from 0 and topics from 1: the first row gives 1.
    state.fromSTopicSel = lstFromTopics->row(lstFromTopics->selectedItems().first()) + 1;
    cmdOK->setEnabled(true);
}

// ---- The import

void frmBtchI::cmdOK_Action()
{
    const batchimport::BatchImport::RunResult run = state.Run();
    // Off whether or not the run was refused, so a second press cannot repeat the import; choosing
    // a topic turns it on again.
    cmdOK->setEnabled(false);
    if (run.refused) {
        const QSignalBlocker b1(lstFromCBase);
        const QSignalBlocker b2(lstFromTopics);
        txtfromstudents->clear();
        lstFromCBase->clear();
        lstFromTopics->clear();
        return;
    }
    ShowToStudents();
    // The report window takes its text from anons when it is made, so the report has to be there
    // before instance() is called.
    qormod::anons = run.report;
    ShowModal(*frmBatRpt::instance());
    state.BatchDone = true;
}
