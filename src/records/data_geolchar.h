#ifndef KESTROLAN_RECORDS_DATA_GEOLCHAR_H
#define KESTROLAN_RECORDS_DATA_GEOLCHAR_H

#include <string>

// Characteristics of one engineering-geological element (IGE).
class data_geolchar {
public:
    int get_nazv() const { return nazv; }
    int get_plotn_peska() const { return plotn_peska; }
    int get_vid_grynta() const { return vid_grynta; }
    double get_plotnost1() const { return plotnost1; }
    double get_fi1() const { return fi1; }
    double get_c1() const { return c1; }
    double get_IL() const { return IL; }
    double get_koef_bok_davl() const { return koef_bok_davl; }
    double get_gamma_cf() const { return gamma_cf; }
    double get_f() const { return f; }

    void set_nazv(int v) { nazv = v; }
    void set_plotn_peska(int v) { plotn_peska = v; }
    void set_vid_grynta(int v) { vid_grynta = v; }
    void set_plotnost1(double v) { plotnost1 = v; }
    void set_fi1(double v) { fi1 = v; }
    void set_c1(double v) { c1 = v; }
    void set_IL(double v) { IL = v; }
    void set_koef_bok_davl(double v) { koef_bok_davl = v; }
    void set_gamma_cf(double v) { gamma_cf = v; }
    void set_f(double v) { f = v; }
    // Keeps the token the friction was read from; it tells whether f is given.
    void set_f(const char* text);

    // 0 when the token starts with 'n' or 'N' (no friction given), 1 otherwise.
    int test_f() const;

    // Every value and the friction's token alike.
    bool operator==(const data_geolchar& o) const
    {
        return nazv == o.nazv && plotn_peska == o.plotn_peska && vid_grynta == o.vid_grynta &&
               plotnost1 == o.plotnost1 && fi1 == o.fi1 && c1 == o.c1 && IL == o.IL &&
               koef_bok_davl == o.koef_bok_davl && gamma_cf == o.gamma_cf && f == o.f &&
               f_text == o.f_text;
    }

private:
    int nazv = 0;
    int plotn_peska = 0;
    int vid_grynta = 0;
    double plotnost1 = 0;
    double fi1 = 0;
    double c1 = 0;
    double IL = 0;
    double koef_bok_davl = 0;
    double gamma_cf = 0;
    double f = 0;
    std::string f_text;
};

#endif
