#include "side/side_table_header.h"

#include "io/utf8_width.h"

namespace {
const int kColumns = 22;
const int kCaptionLines = 9;
// Every caption cell is this many characters wide, padded with spaces.
const size_t kCellWidth = 7;
// The rules above and below the captions.
const size_t kRuleWidth = 175;

// Captions of each column from the top line down; lines not listed are blank.
// Column 1 starts with the byte 0xB9, the numero sign of the Windows-1251
// code page, which the report keeps as it is.
const char* const kCaptions[kColumns][kCaptionLines] = {
    {"\xB9 ИГЭ"},
    {"Расчет-", "ная", "глубина", "м"},
    {"Отметка", "подошвы", "элемен-", "тарного", "слоя,м"},
    {"Толщина", "элемен-", "тарного", "слоя,м"},
    {"Номер", "вида", "грунта"},
    {"Мин.ве-", "личина", "норм-го", "сопр-я", "кПа", "fmin"},
    {"Макс.ве", "личина", "норм-го", "сопр-я", "кПа", "fmax"},
    {"Вели-", "чина", "норм-го", "сопр-я", "кПа", "f"},
    {"f*h,", "кН/м"},
    {"Сум-ное", "норм-е", "сопр-е", "по бок.", "пов-сти", "без ко-", "эф-та", "условий", "работы"},
    {"Сум-ное", "норм-е", "сопр-е", "по бок.", "пов-сти", "с коэф-", "том", "условий", "работы"},
    {"Бытовое", "верт.", "напр-е,", "кПа", "szg"},
    {"Угол", "внутр.", "трения", "по 1-й", "ГПС,", "градус"},
    {"Удель-", "ное", "сцепле-", "ние по", "1-й ГПС", "кПа"},
    {"Коэф-нт", "боко-", "вого", "давле-", "ния"},
    {"Касат.", "напря-", "жение", "кПа", "", "tay"},
    {"Сумма", "касат.", "напр-й", "умножен", "на пе-", "риметр"},
    {"Норм-е", "сопр-е", "под", "лбом", "кН", "R*A"},
    {"Несущая", "спо-сть", "сваи", "по СНиП", "кН"},
    {"Несущая", "спо-сть", "сваи", "по", "Кулону,", "кН"},
    {"Расчет-", "ная на-", "грузка", "на сваю", "по СНиП", "кН"},
    {"Расчет-", "ная на-", "грузка", "на сваю", "по", "Кулону,", "кН"},
};
}

std::string side_table_header()
{
    const std::string rule = std::string(kRuleWidth, '-') + "\n";
    std::string s = "\n\n" + std::string(28, ' ') +
                    "Таблица расчета несущей способности грунтов основания по боковой "
                    "поверхности сваи\n" +
                    rule;
    for (int line = 0; line < kCaptionLines; ++line) {
        for (int col = 0; col < kColumns; ++col) {
            const char* caption = kCaptions[col][line];
            std::string cell = caption ? caption : "";
            size_t width = utf8_width(cell);
            if (width < kCellWidth)
                cell.append(kCellWidth - width, ' ');
            s += cell;
            s += col + 1 < kColumns ? "\t" : "\n";
        }
    }
    s += rule;
    return s;
}
