/*
 * Carries out the program's desktop requests through Qt dialogs, the window and screen objects,
 * and outside programs such as lp and xdg-email. Programs are started through a launcher handed to
 * the constructor, so a caller can replace it, and a file to print or mail is checked before
 * anything is launched. The classes that need the main window hold it in a QPointer, which turns
 * null once the window is destroyed.
 */
#include "desktop_services.h"

#include "main_window.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QUrl>

#include <sqlite3.h>

namespace qf::host {

bool launchDetached(const QString &program, const QStringList &arguments)
{
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return false;
    // True means only that the program started; its exit status is not seen here.
    return QProcess::startDetached(executable, arguments);
}

QString DesktopFileChooser::chooseImageFile(QWidget *parent, const QString &title, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

DesktopPrinting::DesktopPrinting(ProgramLauncher launch)
    : m_launch(std::move(launch))
{}

bool DesktopPrinting::printPdf(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return false;
    // "--" so a path can never be taken for an option.
    return m_launch(QStringLiteral("lp"), {QStringLiteral("--"), QFileInfo(path).absoluteFilePath()});
}

DesktopScreenInfo::DesktopScreenInfo(MainWindow *window)
    : m_window(window)
{}

QSize DesktopScreenInfo::availableSize() const
{
    // With no window left, or none on a screen, the primary screen answers; without that either,
    // the caller gets an invalid QSize.
    QScreen *screen = m_window ? m_window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

// An empty open selects the default, which passes a local file URL to the desktop's handler.
DesktopShare::DesktopShare(ProgramLauncher launch, std::function<bool(const QString &)> open)
    : m_launch(std::move(launch))
    , m_open(open ? std::move(open)
                  : [](const QString &path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); })
{}

bool DesktopShare::shareFile(const QString &path, const QString &subject, const QString &text)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    // A successful launch ends the call here, so the folder is opened only when xdg-email could
    // not be started.
    if (m_launch(QStringLiteral("xdg-email"), {QStringLiteral("--subject"), subject, QStringLiteral("--body"),
                                               text, QStringLiteral("--attach"), file.absoluteFilePath()}))
        return true;
    return m_open(file.absolutePath());
}

bool DesktopShare::emailFile(const QString &path, const QString &recipient, const QString &subject,
                             const QString &body)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    // Each option and its value are separate arguments, so spaces and quotes in the subject or
    // body need no escaping.
    QStringList arguments{QStringLiteral("--subject"), subject,
                          QStringLiteral("--body"),    body,
                          QStringLiteral("--attach"),  file.absoluteFilePath()};
    // xdg-email puts the recipient into a mailto: link, where "?" or "&"
    // would add fields, and would read a leading "-" as an option: only a
    // plain address is passed on.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._+-]*@[A-Za-z0-9.-]+$"));
    // A recipient that does not match is left out and the composer still opens, with the address
    // for the user to fill in. Unlike shareFile, a failed launch is returned as false, with no
    // folder shown.
    if (plain.match(recipient).hasMatch())
        arguments << recipient;
    return m_launch(QStringLiteral("xdg-email"), arguments);
}

bool DesktopShare::openPath(const QString &path)
{
    // Made absolute because fromLocalFile would turn a relative path into a relative URL.
    return m_open(QFileInfo(path).absoluteFilePath());
}

QString DesktopSqliteLibrary::sqliteVersion() const
{
    return QString::fromLatin1(sqlite3_libversion());
}

DesktopWindowManager::DesktopWindowManager(MainWindow *window)
    : m_window(window)
{}

QWidget *DesktopWindowManager::mainWindow()
{
    return m_window;
}

void DesktopWindowManager::setContent(QWidget *content)
{
    if (m_window)
        m_window->setCentralWidget(content); // deletes the content it replaces
}

} // namespace qf::host
