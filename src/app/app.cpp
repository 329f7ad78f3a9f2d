#include "app/app.h"
#include "platform/exceptions.h"
#include "platform/guarded.h"
#include "platform/ui.h"
#include <QApplication>
#include <QLabel>

namespace app {

void UnhandledException(const std::exception& e)
{
    const auto* re = dynamic_cast<const platform::RuntimeException*>(&e);
    const int number = re ? re->ErrorNumber() : 1;
    const QString message = re ? re->Message() : QString::fromLocal8Bit(e.what());
    if (number != 0)
        platform::MsgBox(QStringLiteral("Error: ") + QString::number(number) + QStringLiteral(":  ") + message);
}

int Run(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorlane"));
    platform::SetUnhandledExceptionHandler(UnhandledException);
    QLabel start(QStringLiteral("Quorlane"));
    start.setWindowTitle(QStringLiteral("Quorlane"));
    start.resize(400, 300);
    start.show();
    return application.exec();
}

} // namespace app
