// Every picture the program carries loads and draws something at its designed
// size: a file that fails to parse, or draws nothing, would leave an empty
// frame where the learner expects the scene, the person or the emblem.

#include "shell/controls/widgets.h"
#include "tests/support/images.h"

#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Picture
{
    QString path;
    QSize size; // as the window shows it, in pixels
};

QList<Picture> pictures()
{
    QList<Picture> list = {
        {u":/icon.svg"_s, {32, 32}},        // the program icon, a telephone
        {u":/emblem1.svg"_s, {32, 32}},     // the about window's emblem, three frames
        {u":/emblem2.svg"_s, {32, 32}},
        {u":/emblem3.svg"_s, {32, 32}},
        {u":/notepad.svg"_s, {32, 32}},     // the about window's information picture
        {u":/notebook.svg"_s, {32, 32}},    // main menu buttons 1, 3 and 4
        {u":/speaker.svg"_s, {50, 46}},     // main menu button 2
        {u":/hand.svg"_s, {32, 32}},        // the main menu's pointing hand
        {u":/warning.svg"_s, {32, 32}},     // message boxes' icons, drawn at the screen's pixel ratio
        {u":/information.svg"_s, {32, 32}},
        {u":/extension.svg"_s, {16, 16}},   // a menu bar's button for the menus that do not fit
    };
    for (int person : {51, 52, 53, 55, 56, 57})
        list.append({u":/person%1.svg"_s.arg(person), {32, 32}});
    for (int scene = 0; scene < 32; ++scene)
        list.append({u":/scenes/scene%1.svg"_s.arg(scene, 2, 10, QChar(u'0')), {240, 170}});
    return list;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawsSomething_data();
    void drawsSomething();
    void everyPictureIsListed();
    void iconRendersAsQtSvgIcon_data();
    void iconRendersAsQtSvgIcon();
};

void TestPictures::drawsSomething_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    for (const Picture &p : pictures())
        QTest::newRow(qPrintable(p.path)) << p.path << p.size;
}

void TestPictures::drawsSomething()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    QSvgRenderer renderer(path);
    QVERIFY2(renderer.isValid(), "not a picture that parses");
    // Controls stretch the picture to their designed size: other proportions
    // would show it distorted.
    QCOMPARE(renderer.defaultSize(), size);

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.render(&painter);
    }
    QVERIFY2(hasDrawing(image), "draws one flat colour or nothing at all");
}

void TestPictures::everyPictureIsListed()
{
    // A picture added to the resources is checked above too.
    QSet<QString> listed;
    for (const Picture &p : pictures())
        listed.insert(p.path);
    QDirIterator it(u":/"_s, {u"*.svg"_s}, QDir::Files, QDirIterator::Subdirectories);
    int found = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.startsWith(u":/qt-project.org"_s))
            continue;
        ++found;
        QVERIFY2(listed.contains(path), qPrintable(path + u" has no designed size here"_s));
    }
    QCOMPARE(found, listed.size());
}

// The program's icon goes through our own engine instead of Qt's SVG icon
// plugin; the window system must get the same pixmaps from it at every size
// it asks for (a title bar, a task bar, a scaled screen).
void TestPictures::iconRendersAsQtSvgIcon_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QIcon::Mode>("mode");
    QTest::newRow("title_bar_16") << QSize(16, 16) << QIcon::Normal;
    QTest::newRow("task_bar_32") << QSize(32, 32) << QIcon::Normal;
    QTest::newRow("scaled_screen_128") << QSize(128, 128) << QIcon::Normal;
    QTest::newRow("wide_request_keeps_proportions") << QSize(48, 16) << QIcon::Normal;
    QTest::newRow("disabled_mode_greyed") << QSize(32, 32) << QIcon::Disabled;
}

void TestPictures::iconRendersAsQtSvgIcon()
{
    QFETCH(QSize, size);
    QFETCH(QIcon::Mode, mode);
    const QIcon ours = svgIcon(u":/icon.svg"_s);
    QVERIFY(!ours.isNull());
    const QIcon qts(u":/icon.svg"_s);
    if (qts.pixmap(size).isNull())
        QSKIP("Qt's SVG icon plugin is not installed");
    const QImage expected = qts.pixmap(size, mode).toImage();
    const QImage actual = ours.pixmap(size, mode).toImage();
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual, expected);
    QCOMPARE(ours.actualSize(size), qts.actualSize(size));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
