/*
 * Settles the name under which a received folder is unpacked when that name may already be taken.
 * ChooseName drives the loop: it tests the name, shows the window if the name is taken, and tests
 * again after each new name typed. Window and loop exchange their data through qormod::anon and
 * qormod::anons, because the window deletes itself on closing. Event_Open therefore expects the
 * taken name in qormod::anons, and the button handlers store their code before they call done().
 */
#include "classfolder/frmemailedclassduplicatenames.h"
#include "platform/designfont.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include "shared/qormod.h"

frmEmailedClassDuplicateNames::frmEmailedClassDuplicateNames()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape is answered here alone; other keys go on to the dialog.
    platform::OnWindowKeyDown(this, platform::WindowKeys::Escape, platform::ControlKeys::ToHandler);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Folder Already Exists"));
    setFixedSize(436, 173);
    setFont(platform::DesignFont(QStringLiteral("Helvetica"), 12));

    lblInstr = new QLabel(QStringLiteral("Label:"), this);
    lblInstr->setGeometry(7, 14, 420, 57);
    lblInstr->setWordWrap(true);
    lblInstr->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdOverwrite = new QPushButton(QStringLiteral("Overwrite"), this);
    cmdOverwrite->setGeometry(11, 90, 413, 24);
    cmdsaveAs = new QPushButton(QStringLiteral("Save As"), this);
    cmdsaveAs->setGeometry(11, 116, 210, 24);
    Text1 = new QLineEdit(this);
    Text1->setGeometry(225, 116, 199, 24);
    Text1->setAccessibleName(QStringLiteral("Save As"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setGeometry(11, 143, 413, 24);
    for (QPushButton* b : {cmdOverwrite, cmdsaveAs, cmdCancel}) {
        // With autoDefault on, the dialog would make Overwrite its default button, and Return in
        // the name field would press it besides saving under the new name.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    connect(cmdOverwrite, &QPushButton::clicked, this, platform::guarded([this] { cmdOverwrite_Action(); }));
    connect(cmdsaveAs, &QPushButton::clicked, this, platform::guarded([this] { cmdsaveAs_Action(); }));
    connect(cmdCancel, &QPushButton::clicked, this, platform::guarded([this] { cmdCancel_Action(); }));
    // Return after typing the new name saves under it.
    connect(Text1, &QLineEdit::returnPressed, this, platform::guarded([this] { cmdsaveAs_Action(); }));
}

void frmEmailedClassDuplicateNames::Event_Open()
{
    const QString name = qormod::anons;
    lblInstr->setText(QStringLiteral(" A folder named ") + name
                      + QStringLiteral(" already exists. Choose whether to overwrite the existing folder or to save "
                                       "under a different name."));
    cmdOverwrite->setText(QStringLiteral("Overwrite: ") + name);
    Text1->setText(name);
    Text1->setFocus();
}

void frmEmailedClassDuplicateNames::cmdOverwrite_Action()
{
    // Text typed in the field is ignored here: qormod::anons still holds the name that is taken.
    qormod::anon = 0;
    done(Accepted);
}

void frmEmailedClassDuplicateNames::cmdsaveAs_Action()
{
    qormod::anon = 1;
    // The text goes out as typed; ChooseName tests it on its next pass.
    qormod::anons = Text1->text();
    done(Accepted);
}

void frmEmailedClassDuplicateNames::cmdCancel_Action()
{
    qormod::anon = 2;
    // done() is called directly because reject() is overridden to come back to this method.
    done(Rejected);
}

bool frmEmailedClassDuplicateNames::Event_KeyDown(const QString& key)
{
    if (key == QChar(27))
        cmdCancel_Action();
    return false;
}

// Closing the dialog any other way is a cancel.
void frmEmailedClassDuplicateNames::reject() { cmdCancel_Action(); }

bool frmEmailedClassDuplicateNames::ChooseName(const platform::FolderItem& folder, QString& name,
                                               const QString& cannotResolve)
{
    do {
        // Reset on each pass, so that a free name, for which no window is shown, ends the loop
        // with 0 and not with the 1 left from the pass before.
        qormod::anon = 0;
        // An empty name stands for the data folder itself, which is there: the question comes back.
        const bool taken = name.isEmpty() || folder.Child(name).Exists();
        // Typed names pass through this test too, so one that fails it ends the call with
        // cannotResolve instead of another question.
        if (!folder.Directory() || (!name.isEmpty() && !platform::IsSafeFileName(name))) {
            platform::MsgBox(cannotResolve);
            return false;
        }
        // Example: "Math" exists and the user saves as "Math2". anon is 1 and name becomes
        // "Math2"; the next pass finds it free, shows no window, and the method returns true. With
        // Overwrite, anon is 0, name is still "Math" and the loop ends at once.
        if (taken) {
            qormod::anons = name;
            platform::ShowModal(*instance());
            name = qormod::anons;
        }
    } while (qormod::anon == 1);
    if (qormod::anon == 2)
        return false;
    // Overwriting under an empty name would overwrite the data folder itself.
    if (name.isEmpty()) {
        platform::MsgBox(cannotResolve);
        return false;
    }
    return true;
}
