// Developer tool: renders the 32 scene pictures into one PNG so the whole set
// can be reviewed side by side, with the same SVG renderer the program uses.
//
//   contactsheet <scenes dir> <out.png> [scale 1..4]
//
// The scenes are read from disk (sceneNN.svg), not from the resources, so a
// drawing can be checked straight after it is edited. Scale 1 draws each
// picture at the size the exercise window shows it (262 x 183); scale 2
// doubles everything for a closer look. A missing or broken file leaves a
// crossed-out cell instead of stopping the sheet.

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int SceneCount = 32;
constexpr int Columns = 4;
constexpr int CellWidth = 262;   // the shown picture in the exercise window
constexpr int CellHeight = 183;
constexpr int LabelHeight = 20;
constexpr int Gap = 10;

void drawMissing(QPainter &painter, const QRect &cell)
{
    painter.setPen(QPen(Qt::red, 2));
    painter.drawRect(cell);
    painter.drawLine(cell.topLeft(), cell.bottomRight());
    painter.drawLine(cell.topRight(), cell.bottomLeft());
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = app.arguments();
    if (args.size() < 3 || args.size() > 4) {
        err << "usage: contactsheet <scenes dir> <out.png> [scale 1..4, default 1]\n";
        return 2;
    }
    const QDir dir(args.at(1));
    const QString outPath = args.at(2);
    int scale = 1;
    if (args.size() == 4) {
        bool ok = false;
        scale = args.at(3).toInt(&ok);
        if (!ok || scale < 1 || scale > 4) {
            err << "scale must be 1, 2, 3 or 4\n";
            return 2;
        }
    }

    const int rows = (SceneCount + Columns - 1) / Columns;
    const int pitchX = CellWidth + Gap;
    const int pitchY = CellHeight + LabelHeight + Gap;
    QImage sheet(scale * (Columns * pitchX + Gap), scale * (rows * pitchY + Gap),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor(0xD8, 0xD8, 0xD8));

    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    QFont labelFont(u"Liberation Sans"_s);
    labelFont.setPixelSize(13);
    labelFont.setBold(true);

    int problems = 0;
    for (int i = 0; i < SceneCount; ++i) {
        const QRect cell(Gap + (i % Columns) * pitchX, Gap + (i / Columns) * pitchY,
                         CellWidth, CellHeight);
        const QString name = u"scene%1.svg"_s.arg(i, 2, 10, QLatin1Char('0'));
        QSvgRenderer renderer(dir.filePath(name));
        if (renderer.isValid()) {
            painter.fillRect(cell, Qt::white);
            renderer.render(&painter, cell);   // stretched like the window's image control
            painter.setPen(QColor(0x60, 0x60, 0x60));
            painter.drawRect(cell.adjusted(0, 0, -1, -1));
        } else {
            err << "cannot render " << dir.filePath(name) << "\n";
            drawMissing(painter, cell);
            ++problems;
        }
        painter.setPen(Qt::black);
        painter.setFont(labelFont);
        painter.drawText(QRect(cell.left(), cell.bottom() + 1, CellWidth, LabelHeight),
                         Qt::AlignCenter, QString::number(i));
    }
    painter.end();

    if (!sheet.save(outPath, "PNG")) {
        err << "cannot write " << outPath << "\n";
        return 1;
    }
    return problems == 0 ? 0 : 1;
}
