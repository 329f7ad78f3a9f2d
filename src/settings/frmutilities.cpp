#include "settings/frmutilities.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "printing/frmsr2_print.h"
#include "services/update/selfupdater.h"
#include "settings/frmpword.h"
#include "settings/qorini.h"
#include "shared/qormod.h"
#include "text/magicspeller.h"

frmUtilities::frmUtilities()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Quorlane Utilities"));
    setFixedSize(356, 351);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));
    // Every key stops here: Return presses the framed button alone, no default one.
    platform::OnWindowKeyDown(this, platform::WindowKeys::All, platform::ControlKeys::ToHandler);

    lblUtilities = new QLabel(QStringLiteral("Quorlane - Utilities"), this);
    lblUtilities->setGeometry(19, 12, 300, 24);
    lblUtilities->setFont(platform::DesignFont(QStringLiteral("Helvetica"), 18));

    auto button = [this](const QString& text, int left, int top, int width, int height) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(left, top, width, height);
        b->setAutoDefault(false);
        // Tab reaches it; a click leaves the focus where it was.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    // A group box holding one check box, placed in window coordinates.
    auto group = [this](const QString& title, int top, QCheckBox*& box, const QString& text, int width) {
        auto* g = new QGroupBox(title, this);
        g->setGeometry(12, top, 332, 42);
        // Below the box's title and frame line, however tall the style draws them; the box
        // grows just enough to hold it.
        const QRect inside = g->contentsRect();
        const int boxTop = qMax(18, inside.top());
        box = new QCheckBox(text, g);
        box->setGeometry(22 - 12, boxTop, width, 17);
        g->resize(332, qMax(42, boxTop + 17 + (g->height() - 1 - inside.bottom())));
        return g;
    };
    cmdPrinter = button(QStringLiteral("Edit Report Printer Settings"), 11, 55, 335, 24);
    cmdPW = button(QStringLiteral("Change Quorlane Password"), 11, 78, 335, 24);
    fraSpellcheck = group(QStringLiteral("Spell Checker - AutoCheck"), 106, chkSpellcheck, QStringLiteral("AutoCheck: ON"), 121);
    fraBackup = group(QStringLiteral("Backup Folder settings"), 154, chkBackups, QStringLiteral("Backup Class Folders"), 187);
    fraAutoUpdate = group(QStringLiteral("AutoUpdate settings"), 202, chkAutoUpdate,
                          QStringLiteral("Check For Updates Automatically"), 281);
    cmdDict = button(QStringLiteral("Download Dictionary"), 11, 251, 335, 24);
    cmdUpdater = button(QStringLiteral("Download Updater"), 11, 274, 335, 24);
    cmdExit = button(QStringLiteral("Exit"), 11, 309, 335, 30);

    connect(cmdPW, &QPushButton::clicked, this, platform::guarded([this] { cmdPW_Action(); }));
    connect(cmdExit, &QPushButton::clicked, this, platform::guarded([this] { cmdExit_Action(); }));
    connect(cmdPrinter, &QPushButton::clicked, this, platform::guarded([this] { cmdPrinter_Action(); }));
    // clicked, not toggled: only the user's change is saved, not the value Event_Open sets.
    connect(chkSpellcheck, &QCheckBox::clicked, this, platform::guarded([this] { chkSpellcheck_Action(); }));
    connect(cmdDict, &QPushButton::clicked, this, platform::guarded([this] { cmdDict_Action(); }));
    connect(chkBackups, &QCheckBox::clicked, this, platform::guarded([this] { chkBackups_Action(); }));
    connect(chkAutoUpdate, &QCheckBox::clicked, this, platform::guarded([this] { chkAutoUpdate_Action(); }));
    connect(cmdUpdater, &QPushButton::clicked, this, platform::guarded([this] { cmdUpdater_Action(); }));

    Event_Open();
}

void frmUtilities::cmdPW_Action()
{
    qormod::Pass = 3;
    platform::ShowModal(*frmPword::instance());
}

void frmUtilities::cmdExit_Action()
{
    done(Accepted);
}

void frmUtilities::cmdPrinter_Action()
{
    platform::ShowModal(*frmSR2_Print::instance());
}

void frmUtilities::chkSpellcheck_Action()
{
    qormod::QorProfile->AutoCorrect = chkSpellcheck->isChecked();
    qormod::QoriniSaveItems();
    MagicSpeller::gDisableInlineChecking = !qormod::QorProfile->AutoCorrect;
    MagicSpeller::gAudibleFeedback = qormod::QorProfile->AutoCorrect;
}

void frmUtilities::cmdDict_Action()
{
    qormod::anon = 1;
    ShowSelfUpdater();
}

void frmUtilities::chkBackups_Action()
{
    qormod::QorProfile->BackupsEnabled = chkBackups->isChecked();
    qormod::BackupsEnabled = chkBackups->isChecked();
    qormod::QoriniSaveItems();
}

void frmUtilities::chkAutoUpdate_Action()
{
    qormod::QorProfile->AutoUpdateCheck = chkAutoUpdate->isChecked();
    qormod::AutoCheckforUpdate = chkAutoUpdate->isChecked();
    qormod::QoriniSaveItems();
}

void frmUtilities::cmdUpdater_Action()
{
    qormod::anon = 2;
    ShowSelfUpdater();
}

void frmUtilities::Event_Open()
{
    fraSpellcheck->setVisible(qormod::Excalibur);
    chkSpellcheck->setChecked(qormod::QorProfile->AutoCorrect);
    chkBackups->setChecked(qormod::QorProfile->BackupsEnabled);
    chkAutoUpdate->setChecked(qormod::QorProfile->AutoUpdateCheck);
}

bool frmUtilities::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        done(Rejected);
    return false;
}

void frmUtilities::ShowSelfUpdater()
{
    platform::ShowModal(*new SelfUpdater(this));
}
