#ifndef KESTROLAN_RECORDS_DATA_GEOLVERT_H
#define KESTROLAN_RECORDS_DATA_GEOLVERT_H

// One layer of the geological column: which IGE it is and the level of its bottom.
class data_geolvert {
public:
    int get_num_tip_str() const { return num_tip_str; }
    int get_nazv_ige() const { return nazv_ige; }
    double get_otm_podoshvi_ige() const { return otm_podoshvi_ige; }

    void set_num_tip_str(int v) { num_tip_str = v; }
    void set_nazv_ige(int v) { nazv_ige = v; }
    void set_otm_podoshvi_ige(double v) { otm_podoshvi_ige = v; }

private:
    int num_tip_str = 0;      // ordinal of the brace block the layer stood in, 0 before any
    int nazv_ige = 0;         // IGE number, the key into the characteristics
    double otm_podoshvi_ige = 0;  // level of the layer's bottom, m
};

#endif
