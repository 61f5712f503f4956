// The reference for start-up: a bare Qt main window of the program's size and kind (a menu bar
// of six menus, three tool bars at the top and one at the left, a docked tree, a status bar
// and a multiple-document area), doing nothing else. With VANTREL_EXIT_AT_FIRST_PAINT set it
// writes "painted" and ends once its first paint went to the display, as the program does.
#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdio>
#include <cstdlib>

namespace {

class MainWindow : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QMainWindow::paintEvent(e);
        if (!std::getenv("VANTREL_EXIT_AT_FIRST_PAINT"))
            return;
        QTimer::singleShot(0, [] {
            std::fputs("painted\n", stdout);
            std::fflush(stdout);
            std::_Exit(0);
        });
    }
};

// The program's bars hold about this many buttons each.
QToolBar* Bar(MainWindow& window, const char* name, int buttons, Qt::ToolBarArea area)
{
    QToolBar* bar = new QToolBar(name, &window);
    bar->setIconSize(QSize(16, 16));
    const QStyle* style = window.style();
    for (int i = 0; i < buttons; ++i)
        bar->addAction(style->standardIcon(QStyle::StandardPixmap(i % 20)), QString("%1 %2").arg(name).arg(i));
    window.addToolBar(area, bar);
    return bar;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    MainWindow window;
    window.setWindowTitle("Bare main window");
    for (const char* title : {"&File", "&View", "&Project", "&Catalog", "&Tools", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int i = 0; i < 10; ++i)
            menu->addAction(QString("Item %1").arg(i));
    }
    Bar(window, "Standard", 16, Qt::TopToolBarArea);
    window.addToolBarBreak();
    Bar(window, "Format", 22, Qt::TopToolBarArea);
    window.addToolBarBreak();
    Bar(window, "Audio", 5, Qt::TopToolBarArea);
    Bar(window, "Object", 30, Qt::LeftToolBarArea);
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    for (const char* group : {"Taskpriority", "Task finished (%)", "Workload (%)", "Flags", "Arrows"}) {
        auto* item = new QTreeWidgetItem(tree, QStringList(group));
        for (int i = 1; i <= 5; ++i)
            new QTreeWidgetItem(item, QStringList(QString("Priority %1").arg(i)));
    }
    tree->expandItem(tree->topLevelItem(0));
    auto* dock = new QDockWidget("Markpane", &window);
    dock->setWidget(tree);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    window.setCentralWidget(new QMdiArea);
    window.statusBar()->showMessage("Ready");
    window.setGeometry(40, 40, 1410, 780);
    window.show();
    return app.exec();
}
