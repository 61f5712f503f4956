// Another program on the test's display: pressed in its window, it drags what its arguments
// offer, as a file manager or an editor drags, and prints each answer of the window under the
// drag and how the drag ended.
// Arguments: the window's title, then pairs of a MIME type and the file that holds its bytes.
#include <QColor>
#include <QDrag>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <utility>

namespace {

class DragWindow : public QRasterWindow {
public:
    explicit DragWindow(QStringList offered) : m_offered(std::move(offered)) { }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), QColor(40, 120, 200)); }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto* drag = new QDrag(this);
        drag->setMimeData(Offered());
        // A release before the target has said yes cancels the drop, as with any desktop drag.
        QObject::connect(drag, &QDrag::actionChanged, [](Qt::DropAction action) {
            std::printf("answer %d\n", static_cast<int>(action));
            std::fflush(stdout);
        });
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("dropped %d\n", static_cast<int>(action));
        std::fflush(stdout);
        // The target asks for the data after the drop: the source stays until it is ended, as a
        // file manager does, and then some.
        QTimer::singleShot(std::chrono::minutes(5), qApp, &QGuiApplication::quit);
    }

private:
    QMimeData* Offered() const
    {
        auto* mime = new QMimeData;
        for (qsizetype i = 0; i + 1 < m_offered.size(); i += 2) {
            QFile file(m_offered[i + 1]);
            if (!file.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "cannot read %s\n", qPrintable(m_offered[i + 1]));
            mime->setData(m_offered[i], file.readAll());
        }
        return mime;
    }

    QStringList m_offered;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.size() < 3 || arguments.size() % 2 == 0) {
        std::fprintf(stderr, "usage: vantrel_drag_source TITLE MIME FILE [MIME FILE...]\n");
        return 2;
    }
    DragWindow window(arguments.mid(1));
    window.setTitle(arguments.front());
    window.resize(200, 100);
    window.show();
    return QGuiApplication::exec();
}
