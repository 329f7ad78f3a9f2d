#pragma once
#include "platform/array.h"
#include "platform/beside.h"
#include "platform/window.h"
#include "text/frmmagicspellerta.h"
#include <QDialog>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextEdit;

// The styled text editor. qormod::EdTextType picks the text: 1 the class heading, 2 the
// report opening text, 3 a topic's introduction, 4 a topic's closing text, 5 the report
// closing text, 6 an overview heading. OK stores it, Cancel drops it; either closes.
class frmSR12_EdText : public QDialog, public platform::SingleWindow<frmSR12_EdText, true> {
public:
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdLoadText = nullptr;
    QPushButton* cmdSaveText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* CMDSpell = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QTextEdit* tab1Text = nullptr;
    QTextEdit* tab2Text = nullptr;
    MagicSpellerTA* txtLeft = nullptr;
    QPushButton* cmdGetFromCBase = nullptr;
    QPushButton* cmdSelectedTextAddToCBase = nullptr;
    QPushButton* cmdBullet = nullptr;
    QListWidget* lstSpecial = nullptr;
    platform::Array<QPushButton*> cmdStyle = platform::Array<QPushButton*>(2);
    platform::Array<QPushButton*> cmdCopy = platform::Array<QPushButton*>(1);
    platform::Array<QPushButton*> cmdJustify = platform::Array<QPushButton*>(2);
    QPushButton* cmdTopOver = nullptr;
    QLabel* lblnotes = nullptr;

    // The text being edited as loaded, and what OK stores.
    QString EdText;
    bool FromTemplate = false;

    void Event_Open();
    void cmdClear_Action();
    void cmdCancel_Action();
    void cmdLoadText_Action();
    void cmdSaveText_Action();
    void cmdOK_Action();
    void CMDSpell_Action();
    void cmdGetFromCBase_Action();
    void cmdSelectedTextAddToCBase_Action();
    void cmdBullet_Action();
    void lstSpecial_Change();
    void cmdStyle_Action(int index);
    void cmdCopy_Action(int index);
    void cmdJustify_Action(int index);
    void cmdTopOver_Action();
    // Home and End move to the start and end of the text, Tab puts five blanks at the
    // selection's start; true when the key was handled.
    bool txtLeft_MagicSpellerTA_KeyDown(const QString& key);
    // The items of the Edit menu bar, which acts on the focused text by itself.
    QAction* EditMenu() const;
    QAction* EditSelectAll() const;
    QAction* UntitledMenu0() const;
    QAction* EditClear() const;
    QAction* EditPaste() const;
    QAction* EditCopy() const;
    QAction* EditCut() const;
    QAction* UntitledMenu1() const;
    QAction* EditUndo() const;
    // Straight double quotes of the editing area become curly, styles kept.
    void replacequotes();

    // Sets area's text: as RTF when it is RTF, else as plain text. Gives the reader's
    // complaint about RTF it could not fully convert, else nothing.
    static QString LoadText(QTextEdit* area, const QString& text);
    // Runs on the reader beside the window before it reads a long comment: a test holds it there.
    static inline std::function<void()> beforeReading;
    // Loads a comment into txtLeft and tells the teacher when its RTF did not convert cleanly.
    void LoadComment(const QString& text);
    // Fills the earlier terms' texts of the open student into their tabs (modes 2 and 5).
    void FillTermTabs();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class platform::SingleWindow<frmSR12_EdText, true>;
    frmSR12_EdText();
    void Close();
    void Headersetup();
    platform::FolderItem HeadingFile() const;
    void HideStyleButtons();
    // The folder Load and Save RTF open in: Text beside the class folders.
    platform::FolderItem TextFolder() const;
    bool closing = false;
    // The text as it opened; a change from it, or any edit Undo could take back (a style
    // too), is work that Escape and Cancel ask before dropping.
    QString opened;
    bool Changed();
    // Loads EdText into txtLeft as LoadComment does; a long one opens on its beginning while
    // the whole of it is read beside the window.
    void OpenComment();
    // Puts the whole comment in place of its beginning, with whatever the teacher did to the
    // beginning meanwhile done to it at the same place, waiting for the end of its read if need
    // be. Nothing when no comment is being read.
    void TakeWholeComment();
    // The same once the whole is read and the beginning painted.
    void TakeWholeCommentOnceShown();
    // Reads the RTF of the beginning into txtLeft.
    void ShowBeginning();
    // Whether what the teacher does by event (to watched) needs the whole comment first: what
    // reaches past the beginning, or acts outside the text.
    bool NeedsWholeComment(const QObject* watched, const QEvent* event) const;
    // Does to whole what the teacher did to the beginning shown in txtLeft meanwhile.
    void Replay(QTextDocument* edited);
    QByteArray beginning;
    bool beginningShown = false;
    // Where the beginning was changed: from this position up to this many characters before its end.
    int changedFrom = -1;
    int unchangedTail = 0;
    int beginningLength = 0;
    QMetaObject::Connection beginningWatch;
    struct WholeComment {
        std::unique_ptr<QTextDocument> text;
        QString plain;
        QString error;
    };
    // The read, ended and not yet taken in.
    std::optional<platform::Outcome<WholeComment>> wholeRead;
    // Goes with the window, once the read has: the reader never outlives the window it posts to.
    platform::Beside<> reader;
};
