#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Twinhound"));
    QApplication::setOrganizationName(QStringLiteral("Twinhound"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Twinhound"));
    window.show();
    return app.exec();
}
