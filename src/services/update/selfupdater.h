#pragma once
#include "platform/httpget.h"
#include "services/update/downloads.h"
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;

// The update window: fetches the versions list and, by the mode the opener put in
// qormod::anon (0 program, 1 dictionary, 2 updater), offers the program update or fetches
// the dictionary or the updater at once. After a program download NEXT hands over to the
// updater and quits.
class SelfUpdater : public QDialog {
    Q_OBJECT
public:
    explicit SelfUpdater(QWidget* parent = nullptr);

    QLabel* StatusLabel = nullptr;
    QProgressBar* ChasingArrows1 = nullptr;
    QPushButton* StopButton = nullptr;
    QPushButton* CloseDownloadButton = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTextEdit* InfoField = nullptr;
    QPushButton* cmdPrint1 = nullptr;
    QPushButton* cmdNext = nullptr;
    platform::HTTPSocket SUsocket;

    void StopButton_Action();
    void CloseDownloadButton_Action();
    void cmdPrint1_Action();
    void cmdNext_Action();
    void done(int result) override;
    void reject() override;

    // The text the information area shows around an offer.
    static QString OfferText(const QString& info);

protected:
    void showEvent(QShowEvent* event) override;
    void Event_Open();
    // Fetches the versions list, then goes on in the opener's mode as its answer says.
    void FetchList(int mode);
    void ListAnswered(int mode, update::Fetched fetched);
    void Event_Close();
    void SUResult(const QString& version, const QString& info);
    void AutoUpdateUpdater(const QString& version);
    void AutoUpdateDictionary(const QString& unused);

    QString DLoad;

private:
    // Stop closed the window while a get was under way: nothing more may be shown.
    bool closing = false;
    bool opened = false;
    // The list in VersionsListFile() is this window's own fetch, so it goes with the window.
    bool ownList = false;
    void ShowError(const QString& label, const std::exception& e);
};
