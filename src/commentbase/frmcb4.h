/*
 * Keeps the control pointers and the state of the current preview together with the handlers that
 * change it. The font, size and paper are not members but live in the shared qormod state.
 * Event_Open() replaces the zero starting values of page, pages and scale, so these mean nothing
 * before it has run.
 */
#pragma once
// The topic print window: previews and prints the comments of the open topic of the loaded
// comment base in the comment base print font, size and paper.
#include "commentbase/topicprint.h"
#include "platform/array.h"
#include "platform/window.h"
#include "printing/previewpane.h"
#include <QDialog>
#include <QImage>
#include <QList>
#include <memory>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace platform {
class Anchors;
}

class frmCB4 : public QDialog, public platform::SingleWindow<frmCB4, true> {
public:
    // CreateControls() sets all the control pointers; they are plain references and delete
    // nothing.
    QGroupBox* fraSettings = nullptr;
    QGroupBox* fraPaperSize = nullptr;
    QRadioButton* optLegal = nullptr;
    QRadioButton* optLetter = nullptr;
    QPushButton* cmdSetup = nullptr;
    QComboBox* ChooseFont = nullptr;
    QComboBox* Choosesize = nullptr;
    QLabel* lblfont = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblPrintBase = nullptr;
    QFrame* RectPagelbl = nullptr;
    QLabel* lblPageNo = nullptr;
    // The argument is the highest index, not the count: 0 is the < button and 1 the > button.
    platform::Array<QPushButton*> cmdbutton{platform::Array<QPushButton*>(1)};
    PreviewCanvas* Canvas1 = nullptr;
    QScrollBar* vScroll = nullptr;
    QScrollBar* hScroll = nullptr;
    QWidget* Placard1 = nullptr;
    QLineEdit* txtscale = nullptr;
    QLabel* StaticText8 = nullptr;
    QWidget* UpDownArrows1 = nullptr;

    qint32 pages = 0;
    double scale = 0;
    QList<QImage> buffer; // page n at index n - 1
    // MakePreview() uses this both to make the pictures and to show them, so the two steps agree.
    static constexpr double PictureResolution = 2.0;

    void Event_Open();
    bool Event_KeyDown(const QString& key);
    void Event_Close();
    void optLetter_Action();
    void optLegal_Action();
    void cmdSetup_Action();
    void ChooseFont_Change();
    void Choosesize_Change();
    void cmdPrint_Action();
    void cmdExit_Action();
    void cmdbutton_Action(int index);
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void vScroll_ValueChanged();
    void hScroll_ValueChanged();
    void Canvas1_Paint();
    bool Canvas1_MouseDown(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    void Canvas1_MouseUp(int x, int y);
    void Canvas1_MouseEnter();
    void Canvas1_MouseExit();

    qint32 CurrentPage() const { return page; }
    // The topic as it prints with the current settings.
    commentbase::TopicPrint Topic() const;

protected:
    // Counts from 1. MakePreview() overwrites it with the page that the pane reports as shown.
    qint32 page = 0;
    bool firsttime = false;
    void PgNo();
    void MakePreview(int mode);
    void SetPreviewSize();
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class platform::SingleWindow<frmCB4, true>;
    frmCB4();
    // Private, so outside code can neither delete the window directly nor put one on the stack.
    // Qt's deferred deletion still works through the virtual destructor of QObject.
    ~frmCB4() override;
    void CreateControls();
    void SettingChanged();
    std::unique_ptr<printing::PreviewPane> pane;
    platform::Anchors* anchors = nullptr;
};
