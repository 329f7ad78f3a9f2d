#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include "text/frmmagicspellerta.h"
#include <QDialog>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMouseEvent;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The topic comment editor: the comments of the topic at row qormod::SQ as a numbered
// list, the current comment in an edit area, line commands, special inserts, a delete
// mode and a move mode for several comments, and saving to the topic file and Topics.txt.
// One editor at a time; a new one reads the topic.
class frmCB3 : public QDialog, public platform::SingleWindow<frmCB3, true> {
public:
    QGroupBox* fraMode = nullptr;
    platform::Array<QPushButton*> cmdMMSelect = platform::Array<QPushButton*>(1);
    QLabel* lblMMSelected = nullptr;
    QLabel* lblMMMon = nullptr;
    QCheckBox* chkDelete = nullptr;
    QCheckBox* chkMove = nullptr;
    QGroupBox* fraSpell = nullptr;
    QLabel* lblSpell = nullptr;
    QLabel* lblframe = nullptr;
    MagicSpellerTA* txtSpell = nullptr;
    QGroupBox* fracomments = nullptr;
    QTreeWidget* lstComments = nullptr;
    QLabel* lblframe1 = nullptr;
    platform::Array<QPushButton*> cmdAdd = platform::Array<QPushButton*>(2);
    QPushButton* cmdCancel = nullptr;
    platform::Array<QPushButton*> cmdok = platform::Array<QPushButton*>(1);
    QCheckBox* chkSpecial = nullptr;
    QPushButton* cmdSpell = nullptr;
    QPushButton* cmdUtils = nullptr;
    QLabel* lblSpecialText = nullptr;
    QLabel* lbltitle = nullptr;
    QCheckBox* chkPrintTopicTitle = nullptr;
    QListWidget* lstSpecial = nullptr;
    QLabel* lblcomments = nullptr;
    platform::Array<QPushButton*> cmdDelete = platform::Array<QPushButton*>(3);

    // Working properties
    QString sq2;
    int deletemode = 0;
    int multimove = 0;
    platform::Array<QString> MMSelected = platform::Array<QString>(25);
    int MMSel = 0;
    int MMindex = 0;
    int MMTotal = 0;
    bool ShiftOn = false;
    bool WhichActive = false;
    int CursLoc = 0;
    bool commentschanged = false;

    void Event_Open();
    void Commentsprint();

    void cmdMMSelect_Action(int index);
    void chkDelete_Action();
    void chkMove_Action();
    void cmdAdd_Action(int index);
    void cmdCancel_Action();
    void cmdok_Action(int index);
    void chkSpecial_Action();
    void cmdSpell_Action();
    void cmdUtils_Action();
    void chkPrintTopicTitle_Action();
    void lstSpecial_Change();
    void cmdDelete_Action(int index);

    // Edit area: key is a key string (platform::KeyString); a true result consumes the key.
    void txtSpell_GotFocus();
    void txtSpell_TextChange();
    void txtSpell_LostFocus();
    void txtSpell_KeyUp(const QString& key);
    bool txtSpell_MagicSpellerTA_KeyDown(const QString& key, bool shift);

    // Comment list: row and column count from 0.
    bool lstComments_CellClick(int row, int column, bool shift);
    void lstComments_CellAction(int row, int column);
    void lstComments_DoubleClick();
    bool lstComments_MouseDown(bool contextual);
    bool lstComments_KeyDown(const QString& key);

    // The items of the Edit menu bar.
    QAction* EditMenu() const;
    QAction* EditUndo() const;
    QAction* EditCut() const;
    QAction* EditCopy() const;
    QAction* EditPaste() const;
    QAction* EditClear() const;
    QAction* EditSelectAll() const;

    // Whether the check-box cell of a list row is ticked.
    bool RowTicked(int row) const;

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmCB3, true>;
    frmCB3();
    void Close();
    // A press on the comment list, before the list sees it; true keeps it from the list.
    bool ListPress(QMouseEvent& mouse);
    // Asks before unsaved changes are dropped; true when the window may close.
    bool ConfirmDiscard();

    void Multi1();
    void Multi2();
    void Multi3();
    void MultiEnd();

    // The delete, insert and append line operations with their refresh.
    void DeleteLine();
    void InsertLine();
    void AppendLine();
    void RefreshLines();
    // Removes every row and lists comments 1 to qormod::TotalComments.
    void RebuildList(bool numbered = true);
    void SetCheckColumn(bool checkBoxes);
    // Names the first cell of item, the row of comment n, for a screen reader.
    void NameFirstCell(QTreeWidgetItem* item, int n) const;
    void SetTick(int row, bool ticked);
    void UntickAll();
    QString Cell(int row) const;
    void SetCell(int row, const QString& text);
    void SelectRow(int row);
    int SelectedRow() const;
    // Puts comment n into the edit area, caret at its end, and its number in lblSpell.
    void LoadEditArea(int n);
    // The edit area's text without line breaks.
    QString EditText() const;
    // Stores text as comment n, noting the change.
    void SetComment(int n, const QString& text);
    // Puts the edit area's text into the current comment (a first comment in an empty topic).
    void Commit();
    void SetTitle(const QString& text, bool red, int size);
    QString TopicName() const;
    void LabelCount();

    bool closing = false;
    bool loading = false;
    bool filling = false;
    bool checkColumn = false;
    bool swallowRelease = false;
};
