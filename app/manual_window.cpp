// manual_window.cpp - Help, Contents: the manual shipped with the program.
#include "manual_window.h"

#include "platform/window_placement.h"

#include "program_path.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace norvane {

QString ManualPath() {
    const QString program = QString::fromStdString(ProgramDirectory());
    for (const char* relative :
         {"../share/doc/norvane/manual.html", "../../share/doc/norvane/manual.html"}) {
        const QFileInfo file(QDir(program).filePath(QString::fromLatin1(relative)));
        if (file.isFile())
            return file.canonicalFilePath();
    }
    return {};
}

TManualWindow::TManualWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ManualWindow"));
    setWindowTitle(QStringLiteral("Norvane Manual"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("ManualText"));
    Browser->setOpenExternalLinks(true);
    layout->addWidget(Browser);
    resize(820, 640);
}

bool TManualWindow::Load() {
    const QString path = ManualPath();
    if (path.isEmpty()) {
        Browser->setPlainText(QStringLiteral("The manual (share/doc/norvane/manual.html) is not "
                                             "installed beside the program."));
        return false;
    }
    Browser->setSource(QUrl::fromLocalFile(path));
    return true;
}

QAction* AddHelpContents(QMenu* help, QAction* before, QWidget* owner) {
    auto* contents = new QAction(QStringLiteral("&Contents"), owner);
    contents->setObjectName(QStringLiteral("Contents1"));
    contents->setShortcut(QKeySequence::HelpContents);
    contents->setShortcutContext(Qt::ApplicationShortcut);
    help->insertAction(before, contents);
    help->insertSeparator(before);
    QObject::connect(contents, &QAction::triggered, owner, [owner] { OpenManual(owner); });
    return contents;
}

TManualWindow* OpenManual(QWidget* owner) {
    auto* window = owner->findChild<TManualWindow*>(QStringLiteral("ManualWindow"));
    if (window == nullptr) {
        window = new TManualWindow(owner);
        window->Load();
    }
    if (!window->isVisible())
        PlaceBeside(window, owner->window()); // beside the window it was asked from
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QAction* AddHelpKey(QWidget* window) {
    auto* help = new QAction(QStringLiteral("Help"), window);
    help->setObjectName(QStringLiteral("HelpShortcut"));
    help->setShortcut(QKeySequence::HelpContents);
    help->setShortcutContext(Qt::WindowShortcut);
    window->addAction(help);
    QObject::connect(help, &QAction::triggered, window, [window] { OpenManual(window); });
    return help;
}

} // namespace norvane
