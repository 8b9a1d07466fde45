// Whole reports of two small bored piles, sand and silty clay, run through
// the program. The expected bytes are assembled from the report's texts and
// from numbers worked out by hand (the derivations are in the comments).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/side_table_head.h"
#include "support/workdir.h"

namespace {

using namespace testing_support;

// ---- texts common to both reports --------------------------------------------

std::string tip_title()
{
    return "*****************************************************************\n"
           "*Определение несущей способности грунтов основания под лбом сваи*\n"
           "*****************************************************************\n"
           "\n"
           "Вид грунта: ";
}

// The tip block's header and depth for a pile with the ground at 0.0 and the
// head at 0.0 (depth case 1).
std::string tip_head(const char* kind, const char* tip, const char* il, const char* area,
                     const char* d, const char* kod, const char* depth)
{
    return tip_title() + kind + "Отметка природной поверхности грунта, м: " + "  0.000\n" +
           "Отметка острия сваи, м: " + tip + "Отметка грунта у головы сваи, м: " + "  0.000\n" +
           "Показатель текучести: " + il + "Плотность песка: " + "0      \n" +
           "Площадь сечения сваи, м2: " + area + "Диаметр сваи, м: " + d +
           "Вид грунта под нижним концом сваи: " + kod +
           "Глубина погружения нижнего конца сваи, м: " + depth;
}

std::string coefficient_block()
{
    const std::string stars(60, '*');
    return "\n" + stars + "\n" + "*                Коэффициенты условий работы               *\n" +
           stars + "\n" + "\nКоэффициент условий работы gamma_c = " + "  1.000" +
           "\nКоэффициент условий работы gamma_cr = " + "  1.000" +
           "\nКоэффициент надежности gamma_k = " + "  1.400" + "\n\n" + stars + "\n" + "\n";
}

std::string parameters_block(const char* niz, const char* perimeter)
{
    const std::string stars(79, '*');
    return stars + "\n" +
           "*Определение несущей способности грунтов основания по боковой поверхности сваи*\n" +
           stars + "\n" + "\n" + "Параметры расчета:\n" +
           "Отметка природной поверхности грунта, м: " + "  0.000" +
           "\nВерхняя отметка острия сваи, м: " + " -4.000" +
           "\nНижняя отметка острия сваи, м: " + niz +
           "\nОтметка грунта у головы сваи, м: " + "  0.000" +
           "\n Величина элементарного слоя dz, м: " + "  1.000" +
           "\nПериметр сваи, м: " + perimeter + "Подсыпка или срезка меньше 3 метров.\n" +
           "Расстояние от пяты сваи до отметки, от которой определяются глубины заложения i-х "
           "слоев, м: " +
           "  4.000\n";
}

void write_input(int kind, const char* diameter, const char* niz)
{
    write_file("dan/inpdata.txt",
               std::string("pile_type <") + std::to_string(kind) + ">\n"
               "soil_characteristics_file <dan/geolch1.txt>\n"
               "second_characteristics_file <dan/geolch2.txt>\n"
               "geological_column_file <dan/geolvert.txt>\n"
               "report_file <dan/report.txt>\n"
               "side_1 <0> side_2 <0> diameter <" + diameter + ">\n"
               "dz <1.0> upper_tip <-4.0> lower_tip <" + niz + ">\n"
               "natural_ground <0.0> ground_at_head <0.0>\n"
               "gamma_c <1.0> gamma_cr <1.0> gamma_k <1.4> print_tip_blocks <1>\n");
}

// ---- sand, formula (12) --------------------------------------------------------
// Pile kind 2, d = 0.8 m, ground and head at 0.0, tip at -4.0 with no point, dz 1 m.
// Loam (IGE 1, kind 7, 18 kN/m3, phi 20, c 21, IL 0.3, xi 0.6, gamma_cf 1) to -2.0,
// medium sand (IGE 2, kind 3, 20 kN/m3, phi 39, c 0, xi 0.5, gamma_cf 0.9) below.
//
// Tip (h = 4, h/d = 5: the 5..7.5 bracket; 39 degrees: the table's last column):
//   alpha1 163, alpha2 260, alpha3 0.85, alpha4 0.22 (d <= 0.8),
//   mean unit weight (18 * 2 + 20 * 2) / 4 = 19,
//   R = 0.75 * 0.22 * (163 * 20 * 0.8 + 260 * 0.85 * 19 * 4) = 0.165 * 19404 = 3201.66 kPa,
//   A = pi * 0.4^2 = 0.50265, R * A = 1609.330 kN.
// Side, u = 0.8 pi = 2.51327 m; elements of 1 m with middles at 0.5 .. 3.5 m:
//   loam IL 0.3 takes the IL 0.3 column of Table 2: f = 11.5 (0 .. 23), 26.5 (23 .. 30);
//   sand the first column: 45 (42 .. 48), 50.5 (48 .. 53); f*h the same.
//   szg: 9, 9 + 9 + 9 = 27, 27 + 9 + 10 = 46, 46 + 10 + 10 = 66;
//   tau = tan(phi) * szg * xi + c: 22.965, 26.896, 18.625, 26.723; sum tau*h*u rounded
//   to five digits as it goes: 57.72, 125.32, 172.13, 239.29.
//   Last row: Fd SNiP = 1609.33 + u * (11.5 + 26.5 + 0.9 * (45 + 50.5)) = 1920.85,
//   Fd Coulomb = 1609.33 + u * (22.965 + 26.896 + 0.9 * (18.625 + 26.723)) = 1837.22,
//   N = Fd / 1.4.

TEST(BoredPileReport, SandFormula12WholeReport)
{
    ScopedWorkDir dir;
    copy_tables();
    write_input(2, "0.8", "-4.0");
    write_file("dan/geolch1.txt",
               "IGE gamma phi c IL xi gamma_cf dense kind f\n{\n"
               "1 18.0 20 21 0.3 0.6 1.0 0 7 n\n"
               "2 20.0 39 0  0.0 0.5 0.9 0 3 n\n}\n");
    write_file("dan/geolvert.txt", "{\n1 -2.0\n2 -10.0\n}\n");

    CliResult run = run_cli({"-c"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Calculating complete successfully. Results in dan/report.txt\n"
              "Pile bearing resistance by SNiP 2.02.03-85, kN: 1920.85\n"
              "Pile bearing resistance by Kylon, kN: 1837.22\n");

    const std::string tip =
        tip_head("3    \n", " -4.000\n", "  0.000\n", "  0.503\n", "  0.800\n", "2      \n",
                 "  4.000\n") +
        "Угол внутреннего трения под пятой сваи, град: " + " 39.000\n" +
        "Интерполируем между:\n" + "\tУгол минимальный: " + " 37.000\n" +
        "\tУгол максимальный: " + " 39.000\n" + "Удельный вес грунта под лбом сваи: " +
        " 20.000\n" + "Отношение глубины погружения сваи к диаметру: " + "  5.000\n" +
        "Интерполируем между:\n" +
        "\tМинимальная величина отношения глубины погружения сваи к диаметру: " + "  5.000\n" +
        "\tМаксимальная величина отношения глубины погружения сваи к диаметру: " + "  7.500\n" +
        "Коэффициент альфа1: " + "163.000\n" + "Коэффициент альфа2: " + "260.000\n" +
        "Коэффициент альфа3: " + "  0.850\n" + "Коэффициент альфа4: " + "  0.220\n" +
        "Осредненное значение удельного веса грунта, кН/м3: " + " 19.000\n" +
        "Величина расчетного сопротивления основания под нижним концом сваи\n" +
        "при песчаном грунте под лбом сваи (ф-ла (12) СНиП 2.02.03-85), кПа: " + "  3201.660\n" +
        "Несущая способность основания под нижним концом сваи, кН: " + "  1609.330\n\n\n";

    const std::string rows =
        "1      \t  0.500\t -1.000\t  1.000\t      7\t     0.000\t    23.000\t    11.500\t"
        "    11.500\t    28.903\t    28.903\t     9.000\t 20.000\t 21.000\t 0.6000\t    22.965\t"
        "     57.72\t      0.00\t      0.00\t      0.00\t      0.00\t      0.00\n"
        "1      \t  1.500\t -2.000\t  1.000\t      7\t    23.000\t    30.000\t    26.500\t"
        "    26.500\t    95.504\t    95.504\t    27.000\t 20.000\t 21.000\t 0.6000\t    26.896\t"
        "    125.32\t      0.00\t      0.00\t      0.00\t      0.00\t      0.00\n"
        "2      \t  2.500\t -3.000\t  1.000\t      3\t    42.000\t    48.000\t    45.000\t"
        "    45.000\t   208.602\t   197.292\t    46.000\t 39.000\t  0.000\t 0.5000\t    18.625\t"
        "    172.13\t      0.00\t      0.00\t      0.00\t      0.00\t      0.00\n"
        "2      \t  3.500\t -4.000\t  1.000\t      3\t    48.000\t    53.000\t    50.500\t"
        "    50.500\t   335.522\t   311.520\t    66.000\t 39.000\t  0.000\t 0.5000\t    26.723\t"
        "    239.29\t   1609.33\t   1920.85\t   1837.22\t   1372.04\t   1312.30\n";

    const std::string expected = k(tip) + k(coefficient_block()) +
                                 k(parameters_block(" -4.000", "  2.513\n")) +
                                 side_table_head_koi8() + rows + std::string(175, '-') + "\n";
    EXPECT_EQ(read_file("dan/report.txt"), expected);
}

// ---- silty clay ------------------------------------------------------------------
// Pile kind 3 (over clay the table method, case 4), d = 0.6 m, ground and head at
// 0.0, tip from -4.0 down to -4.2, dz 1 m. Medium sand (IGE 1, 18 kN/m3, phi 30,
// c 0, xi 0.5) to -2.0, silty clay (IGE 2, 19.5 kN/m3, phi 18, c 30, IL 0.25,
// xi 0.7) below; gamma_cf 1.
//
// The tip is evaluated twice, at -4.0 and at -4.2 (h = 4 and 4.2, the 3..5 m rows;
// IL 0.25 halfway between the 0.2 and 0.3 columns):
//   3 m: 650 - 0.5 * 150 = 575, 5 m: 750 - 0.5 * 100 = 700,
//   h 4: R = 575 + 1 * 125 / 2 = 637.5, h 4.2: R = 575 + 1.2 * 125 / 2 = 650,
//   A = pi * 0.3^2 = 0.28274: R * A = 180.249 and 183.783;
//   mean unit weight (18 * 2 + 19.5 * 2) / 4 = 18.75 and (36 + 19.5 * 2.2) / 4.2 = 18.786.
// Side, u = 0.6 pi = 1.88496 m; middles at 0.5, 1.5, 2.5, 3.5 and 4.1 m:
//   sand f = 17.5 (0 .. 35), 38.5 (35 .. 42); clay IL 0.25 between the first two
//   columns: 3 m 41.5, 4 m 45.5, 5 m 48: f = 38.75 (36 .. 41.5), 43.5 (41.5 .. 45.5),
//   45.75 (45.5 .. 48) on 0.2 m: f*h 9.15.
//   szg: 9, 27, 27 + 9 + 9.75 = 45.75, 65.25, 65.25 + 9.75 + 1.95 = 76.95.
//   Last row: Fd SNiP = 183.78 + u * 147.4 = 461.63; Fd Coulomb = 183.78 + u * sum of
//   tau * h = 381.97.

TEST(BoredPileReport, SiltyClayWholeReport)
{
    ScopedWorkDir dir;
    copy_tables();
    write_input(3, "0.6", "-4.2");
    write_file("dan/geolch1.txt",
               "IGE gamma phi c IL xi gamma_cf dense kind f\n{\n"
               "1 18.0 30 0  0.0  0.5 1.0 0 3 n\n"
               "2 19.5 18 30 0.25 0.7 1.0 0 7 n\n}\n");
    write_file("dan/geolvert.txt", "{\n1 -2.0\n2 -20.0\n}\n");

    CliResult run = run_cli({"-c"});
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "Calculating complete successfully. Results in dan/report.txt\n"
              "Pile bearing resistance by SNiP 2.02.03-85, kN: 461.626\n"
              "Pile bearing resistance by Kylon, kN: 381.965\n");

    auto clay_block = [](const char* tip, const char* depth, const char* gamma, const char* r,
                         const char* ra) {
        return tip_head("7    \n", tip, "  0.250\n", "  0.283\n", "  0.600\n", "4      \n",
                        depth) +
               "Параметры интерполяции:\n" +
               "\tМинимум (глубина погружения нижнего конца сваи, м): " + "  3.000\n" +
               "\tМаксимум (глубина погружения нижнего конца сваи, м): " + "  5.000\n" +
               "\tМинимум (показатель текучести): " + "  0.200\n" +
               "\tМаксимум (показатель текучести): " + "  0.300\n" +
               "Осредненное значение удельного веса грунта, кН/м3: " + gamma +
               "Величина расчетного сопротивления грунта под нижним концом сваи\n" +
               "при пылевато-глинистом грунте под лбом сваи, кПа: " + r +
               "Несущая способность основания под нижним концом сваи, кН: " + ra;
    };
    const std::string tip =
        clay_block(" -4.000\n", "  4.000\n", " 18.750\n", "   637.500\n", "   180.249\n\n\n") +
        clay_block(" -4.200\n", "  4.200\n", " 18.786\n", "   650.000\n", "   183.783\n\n\n");

    const std::string rows =
        "1      \t  0.500\t -1.000\t  1.000\t      3\t     0.000\t    35.000\t    17.500\t"
        "    17.500\t    32.987\t    32.987\t     9.000\t 30.000\t  0.000\t 0.5000\t     2.598\t"
        "      4.90\t      0.00\t      0.00\t      0.00\t      0.00\t      0.00\n"
        "1      \t  1.500\t -2.000\t  1.000\t      3\t    35.000\t    42.000\t    38.500\t"
        "    38.500\t   105.558\t   105.558\t    27.000\t 30.000\t  0.000\t 0.5000\t     7.794\t"
        "     19.59\t      0.00\t      0.00\t      0.00\t      0.00\t      0.00\n"
        "2      \t  2.500\t -3.000\t  1.000\t      7\t    36.000\t    41.500\t    38.750\t"
        "    38.750\t   178.600\t   178.600\t    45.750\t 18.000\t 30.000\t 0.7000\t    40.406\t"
        "     95.75\t      0.00\t      0.00\t      0.00\t      0.00\t      0.00\n"
        "2      \t  3.500\t -4.000\t  1.000\t      7\t    41.500\t    45.500\t    43.500\t"
        "    43.500\t   260.595\t   260.595\t    65.250\t 18.000\t 30.000\t 0.7000\t    44.841\t"
        "    180.27\t    180.25\t    440.84\t    360.52\t    314.89\t    257.52\n"
        "2      \t  4.100\t -4.200\t  0.200\t      7\t    45.500\t    48.000\t    45.750\t"
        "     9.150\t   277.842\t   277.842\t    76.950\t 18.000\t 30.000\t 0.7000\t    47.502\t"
        "    198.18\t    183.78\t    461.63\t    381.97\t    329.73\t    272.83\n";

    const std::string expected = k(tip) + k(coefficient_block()) +
                                 k(parameters_block(" -4.200", "  1.885\n")) +
                                 side_table_head_koi8() + rows + std::string(175, '-') + "\n";
    EXPECT_EQ(read_file("dan/report.txt"), expected);
}

// A failure of the tip calculation ends the side calculation: the console
// names both, no summary, and the report holds what was written before.
TEST(BoredPileReport, TipFailureEndsTheRunWithThePartialReport)
{
    ScopedWorkDir dir;
    copy_tables();
    write_input(2, "0.8", "-4.0");
    // Silty sand of 22 degrees: below the table's first column.
    write_file("dan/geolch1.txt", "{\n1 20.0 22 0 0.0 0.5 1.0 0 5 n\n}\n");
    write_file("dan/geolvert.txt", "{\n1 -10.0\n}\n");

    CliResult run = run_cli({"-c"});
    EXPECT_EQ(run.status, 1);  // a failed calculation
    EXPECT_EQ(run.out,
              "Ygol vnytrennego treniya pod pyatoi svai menshe 23 gradysov!\n"
              "ERROR in lob_R_byr constructor\n"
              "ERROR (EXCEPTION)"
              "ERROR calculating bearing resistance of side face\n");
    const std::string report = read_file("dan/report.txt");
    // The tip block up to the depth, then the side part without its closing rule.
    EXPECT_EQ(report.find(k(tip_head("5    \n", " -4.000\n", "  0.000\n", "  0.503\n", "  0.800\n",
                                     "2      \n", "  4.000\n") +
                            "\n*****")),
              0u);
    EXPECT_EQ(report.find(k("Коэффициент альфа1: ")), std::string::npos);
    EXPECT_NE(report.substr(report.size() - 176), std::string(175, '-') + "\n");
}

}  // namespace
