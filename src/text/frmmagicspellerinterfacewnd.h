#pragma once
#include "platform/window.h"
#include "text/magicspeller.h"
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;

namespace MagicSpeller {
// Runs the Spell Check window over the queued texts or text areas; returns when it has closed.
void MagicSpeller_checkSpelling();
} // namespace MagicSpeller

// The Spell Check window: shows what the run puts into it and hands each choice to the run.
class MagicSpellerInterfaceWnd : public QDialog,
                                 public MagicSpeller::RunWindow,
                                 public platform::SingleWindow<MagicSpellerInterfaceWnd> {
public:

    QLabel* suggestionFld = nullptr;
    QListWidget* suggestionsLst = nullptr;
    QLabel* replaceFld = nullptr;
    QLineEdit* replacementEF = nullptr;
    QLabel* foundFld = nullptr;
    QLineEdit* theWordEF = nullptr;
    QPushButton* replaceBtn = nullptr;
    QPushButton* skipBtn = nullptr;
    QToolButton* DisclosureTriangle1 = nullptr;
    QLabel* contextFld = nullptr;
    QPushButton* cancelBtn = nullptr;
    QPushButton* addBtn = nullptr;
    QPushButton* ignoreBtn = nullptr;
    QTimer* dblClickTmr = nullptr;
    QProgressBar* activityWheel = nullptr;
    QPushButton* cmdEscape = nullptr;

    bool gLoadingLst = false;

    void suggestionsLst_CellClick();
    void suggestionsLst_Change();
    // Return or Enter in the list: the word is replaced with the suggestion the list stands on.
    void suggestionsLst_Return();
    void replacementEF_TextChange();
    void replaceBtn_Action();
    void skipBtn_Action();
    void DisclosureTriangle1_Action();
    void cancelBtn_Action();
    void addBtn_Action();
    void ignoreBtn_Action();
    void cmdEscape_Action();
    void Event_Close();
    void Event_Open();

    // MagicSpeller::RunWindow
    void SetLoadingLst(bool loading) override { gLoadingLst = loading; }
    void SetWord(const QString& word) override;
    void SetContext(const QString& context) override;
    void SetReplacement(const QString& text) override;
    void SetSuggestionRows(const QStringList& rows) override;
    void completeSpelling() override;
    void toggleControlEnable(bool enable) override;
    void toggleProgress(bool show) override;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class platform::SingleWindow<MagicSpellerInterfaceWnd>;
    MagicSpellerInterfaceWnd();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    bool opened = false;
};
