# The working directories the benchmarks calculate, sourced by bench/run,
# bench/sweep and bench/web so that their figures are of one and the same site.

# bench_site DIR: DIR/dan/ with the eight-layer site. Eight IGEs: silty clays
# (kind 7) with IL up to 0.55 and sands, all able to carry a tip; the last, a
# medium sand with phi 33 degrees, lies under the tip of the 35 m pile and
# goes 10 m below it.
bench_site() {
    mkdir -p "$1/dan"
    cat >"$1/dan/geolch1.txt" <<'EOF'
Benchmark site: eight IGEs.
IGE gamma,kN/m3 phi,deg c,kPa IL xi gamma_cf dense_sand soil_kind f,kPa
{
1   19.2   21   22   0.35   0.70   1.0   0   7   n
2   19.6   30   1    0.0    0.50   1.0   0   4   n
3   20.1   19   45   0.20   0.75   1.0   0   7   n
4   19.8   28   2    0.0    0.50   1.0   0   5   n
5   19.0   17   18   0.55   0.75   1.0   0   7   n
6   20.2   35   1    0.0    0.45   1.0   1   3   n
7   20.0   24   15   0.30   0.70   1.0   0   7   n
8   20.3   33   1    0.0    0.45   1.0   0   3   n
}
EOF
    cat >"$1/dan/geolvert.txt" <<'EOF'
{
1   97.5
2   93.0
3   88.0
4   82.5
5   77.0
6   71.0
7   66.5
8   55.0
}
EOF
}

# bench_input DIR TITLE KIND SIDE1 SIDE2 DIAMETER DZ UPPER_TIP LOWER_TIP
# Levels in a site datum with the ground at 100.000 m, both at the natural
# surface and at the pile head (no cut, no fill).
bench_input() {
    cat >"$1/dan/inpdata.txt" <<EOF
$2
pile_type (1 driven; 2, 3, 4 bored)          <$3>
soil_characteristics_file                    <dan/geolch1.txt>
second_characteristics_file (not_used)       <dan/geolch2.txt>
geological_column_file                       <dan/geolvert.txt>
report_file                                  <dan/report.txt>
side_1,_m (0 for a round pile)               <$4>
side_2,_m (0 for a round pile)               <$5>
diameter,_m (0 for a square pile)            <$6>
elementary_layer_dz,_m                       <$7>
upper_tip_level,_m                           <$8>
lower_tip_level,_m                           <$9>
natural_ground_level,_m                      <100.0>
ground_level_at_pile_head,_m                 <100.0>
gamma_c                                      <1.0>
gamma_cr                                     <1.0>
gamma_k                                      <1.4>
print_tip_blocks (1 yes, 0 no)               <1>
EOF
}
