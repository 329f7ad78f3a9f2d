#pragma once
#include "platform/array.h"
#include "platform/window.h"
#include <QDialog>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

// A tab panel whose pages are sets of controls placed on the panel itself, so each control
// keeps its designed place; value() is the page shown.
class PsrTabPanel : public QWidget {
    Q_OBJECT
public:
    PsrTabPanel(QWidget* parent, const QStringList& captions);
    int value() const;
    void setValue(int page);
    // control shows while page is in front.
    void addToPage(int page, QWidget* control);
    QTabBar* bar = nullptr;

signals:
    void changed();

private:
    void showPage();
    QFrame* frame = nullptr;
    QList<QList<QWidget*>> pages;
};

// The permanent student record chooser for the current student: the assigned grade and
// June, and the district's PSR comments or Fenmark performance statements. Works on the PSR
// values of qormod only; the report window saves them with the report.
class frmPRCard : public QDialog, public platform::SingleWindow<frmPRCard, true> {
    Q_OBJECT
public:
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblI = nullptr;
    QLabel* lblAssigned = nullptr;
    QComboBox* cboGrade = nullptr;
    QLabel* lblJune = nullptr;
    QComboBox* CBOYear = nullptr;
    QLineEdit* txtJunk = nullptr;
    PsrTabPanel* SSTab1 = nullptr;
    QPushButton* cmdCopyTerm1 = nullptr;
    QPushButton* cmdCopyTerm2 = nullptr;
    platform::Array<QLabel*> lblPSRinstructions{3};
    platform::Array<QLabel*> lblTFenmark{26};
    platform::Array<QComboBox*> cboTFenmark{26};
    platform::Array<QLabel*> lblPSRFenmark{4};
    platform::Array<QComboBox*> cboPSR{4};

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void cmdOK_Action();
    void cmdCancel_Action();
    void SSTab1_Change();
    bool lblTFenmark_MouseDown(int index, int x, int y);
    void lblTFenmark_MouseUp(int index, int x, int y);
    bool lblPSRFenmark_MouseDown(int index, int x, int y);
    void lblPSRFenmark_MouseUp(int index, int x, int y);
    void cmdCopyTerm1_Action();
    void cmdCopyTerm2_Action();

    bool kChild() const { return KChild; }

protected:
    bool KChild = false;

private:
    friend class platform::SingleWindow<frmPRCard, true>;
    frmPRCard();
    void CreateControls();
    void FenmarkStatements();
    void CodeLineStep();
    void TermStep();
    void HrnaBranch();
    void TvjBranch();
    QVector<int> Positions() const;
    // The Fenmark statement lists were filled, so the pop-ups hold the code line.
    bool fenmarkLists = false;
};
