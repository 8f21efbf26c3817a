/*
 * Loads named dialog templates from the resource folder and compares their size, their set of
 * control numbers and the geometry of chosen controls with values written out here. Short broken
 * texts go to parseTemplate instead, and a last test checks how dialog units become pixels. Qt
 * Test calls each _data function before its test to fill the table; QFETCH then reads the columns
 * by name, so names and types must agree between the two. No state passes between rows, since each
 * loads or parses its own template.
 */
#include "platform/dialog_template.h"

#include <QtTest>

#include "shell/dialog_units.h"
#include "shell/resource_folder.h"

using namespace signcast;

namespace {

// Both ends are included, so range(1050, 1054) gives the five numbers 1050 to 1054; a first above
// last gives an empty list.
std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

}  // namespace

class DialogTemplateTest : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsInItsTemplate_data();
    void everyControlIsInItsTemplate();
    void transcribedGeometry_data();
    void transcribedGeometry();
    void damagedTemplatesAreRefused_data();
    void damagedTemplatesAreRefused();
    void baseUnitsKeepProportions();
};

// One row per template: its name, the control numbers it must hold and its size in dialog units.
// Numbers are unique only within a template: 1038 is in the list of PALETTE1 and in that of
// FONTE2.
void DialogTemplateTest::everyControlIsInItsTemplate_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::vector<int>>("numbers");
    QTest::addColumn<QSize>("size");
    const std::vector<int> messageBar{1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1135, 1137};
    const std::vector<int> toolBar{1000, 1001, 1002, 1020, 1079, 1080, 1082, 1083,
                                   1084, 1086, 1087, 1088, 1089, 1090, 1092, 1134};
    const std::vector<int> animations{1055, 1056, 1057, 1058, 1059, 1060, 1061,
                                      1062, 1063, 1064, 1065, 1067, 1068};
    // The RGB set is the 13 common numbers plus three more, 16 in all. Order does not matter,
    // because the test looks each number up.
    std::vector<int> animationsRgb = animations;
    animationsRgb.insert(animationsRgb.end(), {1066, 1069, 1070});
    QTest::newRow("SELECT") << "SELECT" << messageBar << QSize(187, 12);
    QTest::newRow("SELECTI") << "SELECTI" << messageBar << QSize(187, 12);
    QTest::newRow("SELECT2") << "SELECT2" << messageBar << QSize(251, 12);
    QTest::newRow("SELECTI2") << "SELECTI2" << messageBar << QSize(251, 12);
    QTest::newRow("SETOOL") << "SETOOL" << toolBar << QSize(165, 26);
    QTest::newRow("SETOOL2") << "SETOOL2" << toolBar << QSize(220, 28);
    QTest::newRow("PALETTE1") << "PALETTE1" << range(1026, 1038) << QSize(58, 58);
    QTest::newRow("PALETTE2") << "PALETTE2" << range(1026, 1038) << QSize(80, 73);
    QTest::newRow("RGBPALETTE") << "RGBPALETTE" << range(1094, 1125) << QSize(111, 54);
    QTest::newRow("FONTE1") << "FONTE1" << range(1050, 1054) << QSize(140, 26);
    QTest::newRow("FONTE21") << "FONTE21" << range(1050, 1054) << QSize(190, 30);
    QTest::newRow("FONTE2") << "FONTE2" << range(1038, 1047) << QSize(158, 50);
    QTest::newRow("FONTE22") << "FONTE22" << range(1038, 1047) << QSize(216, 60);
    QTest::newRow("ANI") << "ANI" << animations << QSize(130, 107);
    QTest::newRow("ANID") << "ANID" << animations << QSize(130, 107);
    QTest::newRow("ANIOLD") << "ANIOLD" << animations << QSize(130, 106);
    QTest::newRow("ANIRGB") << "ANIRGB" << animationsRgb << QSize(130, 137);
    // TIPS must still load, although it has no controls and no size of its own.
    QTest::newRow("TIPS") << "TIPS" << std::vector<int>{} << QSize(0, 0);
}

void DialogTemplateTest::everyControlIsInItsTemplate() {
    QFETCH(QString, name);
    QFETCH(std::vector<int>, numbers);
    QFETCH(QSize, size);
    std::optional<DialogTemplate> dialog =
        loadTemplate(ResourceFolder(SIGNCAST_RESOURCE_DIR).templates(), name.toStdString());
    QVERIFY(dialog);
    QCOMPARE(QSize(dialog->width, dialog->height), size);
    // The count and the lookups work together. As the listed numbers are distinct, equal counts
    // and a hit for each number leave no room for an extra or repeated control.
    QCOMPARE(dialog->controls.size(), numbers.size());
    for (int number : numbers) QVERIFY2(dialog->find(number), qPrintable(QString::number(number)));
}

// Picture 0 and an empty caption stand for a control without one. Hidden and disabled are
// independent: 1125 in RGBPALETTE is both, 1134 in SETOOL2 is only hidden and 1087 in SETOOL is
// only disabled.
void DialogTemplateTest::transcribedGeometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QRect>("area");  // x, y, width, height in dialog units
    QTest::addColumn<int>("picture");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("Send All captioned")
        << "SELECT2" << 1077 << QRect(182, 0, 30, 12) << 175 << "Send All" << false << false;
    QTest::newRow("Play, beside Preview")
        << "SELECT2" << 1135 << QRect(146, 0, 14, 12) << 318 << "" << false << false;
    QTest::newRow("Runs, beside On/Off")
        << "SELECTI" << 1137 << QRect(176, 0, 10, 10) << 319 << "" << false << false;
    QTest::newRow("Send All icon only")
        << "SELECTI" << 1077 << QRect(130, 0, 28, 10) << 175 << "" << false << false;
    QTest::newRow("rainbow hidden")
        << "SETOOL2" << 1134 << QRect(159, 1, 14, 12) << 317 << "" << true << false;
    QTest::newRow("align right disabled")
        << "SETOOL" << 1087 << QRect(20, 14, 10, 10) << 153 << "" << false << true;
    QTest::newRow("colour code 7")
        << "PALETTE2" << 1033 << QRect(60, 2, 16, 14) << 167 << "" << false << false;
    QTest::newRow("thirteenth colour button hidden")
        << "PALETTE1" << 1038 << QRect(2, 44, 12, 12) << 0 << "" << true << false;
    QTest::newRow("RGB colour 13")
        << "RGBPALETTE" << 1107 << QRect(70, 14, 12, 12) << 261 << "" << false << false;
    QTest::newRow("RGB unused") << "RGBPALETTE" << 1125 << QRect(98, 42, 12, 12) << 0 << "" << true
                                << true;
    QTest::newRow("fancy wide double wide")
        << "FONTE22" << 1046 << QRect(122, 34, 50, 26) << 192 << "" << false << false;
    QTest::newRow("shadow has no picture")
        << "FONTE1" << 1054 << QRect(112, 2, 24, 22) << 0 << "" << false << false;
    QTest::newRow("time, older set")
        << "ANIOLD" << 1064 << QRect(66, 72, 30, 16) << 0 << "TIME" << false << false;
    QTest::newRow("no animations")
        << "ANID" << 1062 << QRect(66, 54, 62, 16) << 0 << "Cherry bomb" << false << true;
    QTest::newRow("RGB flag") << "ANIRGB" << 1070 << QRect(67, 102, 62, 16) << 0 << "Flag" << false
                              << false;
}

void DialogTemplateTest::transcribedGeometry() {
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QRect, area);
    QFETCH(int, picture);
    QFETCH(QString, caption);
    QFETCH(bool, hidden);
    QFETCH(bool, disabled);
    std::optional<DialogTemplate> dialog =
        loadTemplate(ResourceFolder(SIGNCAST_RESOURCE_DIR).templates(), name.toStdString());
    QVERIFY(dialog);
    const TemplateControl* control = dialog->find(number);
    QVERIFY(control);
    QCOMPARE(QRect(control->x, control->y, control->width, control->height), area);
    QCOMPARE(control->picture, picture);
    QCOMPARE(QString::fromStdString(control->caption), caption);
    QCOMPARE(control->hidden, hidden);
    QCOMPARE(control->disabled, disabled);
}

void DialogTemplateTest::damagedTemplatesAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::newRow("unknown kind") << "size 10 10\n1000 slider 0 0 1 1 - -\n" << 2;
    QTest::newRow("missing height") << "; c\n1000 button 0 0 1 - -\n" << 2;
    QTest::newRow("negative") << "1000 button -1 0 1 1 - -\n" << 1;
    QTest::newRow("bad picture") << "1000 button 0 0 1 1 icon:x -\n" << 1;
    QTest::newRow("open quote") << "1000 button 0 0 1 1 - \"Send\n" << 1;
    QTest::newRow("unknown flag") << "1000 button 0 0 1 1 - - grey\n" << 1;
    // Eleven digits do not fit a 32-bit int, so the line must be refused rather than give some
    // other control number.
    QTest::newRow("number too large") << "99999999999 button 0 0 1 1 - -\n" << 1;
    QTest::newRow("font 0") << "font 0\n" << 1;
}

void DialogTemplateTest::damagedTemplatesAreRefused() {
    QFETCH(QString, text);
    QFETCH(int, line);
    // Starts at 0, which no row expects, so a parser that refuses the text without reporting a
    // line fails the comparison.
    int failedLine = 0;
    QVERIFY(!parseTemplate("X", text.toStdString(), &failedLine));
    QCOMPARE(failedLine, line);
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height, with fractions dropped: 220 x 6 / 4 = 330, and 28 x 13 / 8 = 45.5 gives 45.
void DialogTemplateTest::baseUnitsKeepProportions() {
    // At the classic 6 x 13 base units the normal-text tool bar is the 330 pixels its window is.
    QCOMPARE(toPixels(BaseUnits{6, 13}, 220, 28), QSize(330, 45));
    // Position and size convert alike: x 110 gives 165, y 16 gives 26, width 45 gives 67.5 and so
    // 67, height 74 gives 120.25 and so 120.
    QCOMPARE(toPixels(BaseUnits{6, 13}, 110, 16, 45, 74), QRect(165, 26, 67, 120));
    // Real font measures differ between machines, so only the proportions are tested: both units
    // positive, and the height above the width.
    BaseUnits units = baseUnits(dialogFont(8));
    QVERIFY(units.x > 0 && units.y > units.x);
}

QTEST_MAIN(DialogTemplateTest)
#include "dialog_template_test.moc"
