# Figure: LCSDemo's table as the recursion leaves it. Each cell the
# recursion reached shows its value, shaded by how many times the recursion
# computed it; the cells it never reached are grey and empty.
# gnuplot lcs_table.gp >lcs_table.svg, in this folder: it draws from
# data/lcs_strings.gp and data/lcs_table.dat, which LCSDC_figures writes.
load 'data/lcs_strings.gp'
table = 'data/lcs_table.dat'
stats table using 5 nooutput
calls = STATS_sum
most = STATS_max

width = 720
height = 860
load 'style.gp'
set title sprintf("LCSDemo's table as the recursion leaves it\n{/*0.8 %s calls into LCS in all; the most-computed cells, %s times each}", \
  thousands(calls), thousands(most)) offset 0, 2

# Row i against column j, row 0 at the top, as in the printout. A space
# shows as an open box; row 0 and column 0, the empty prefix, have no label.
set size ratio -1
set xrange [-0.5:strlen(Y) + 0.5]
set yrange [strlen(X) + 0.5:-0.5]
set border 0
unset xtics
set x2tics scale 0 font ',15' ('' 0)
set ytics scale 0 font ',15' ('' 0)
label(c) = c eq ' ' ? '␣' : c
do for [k = 1:strlen(Y)] { set x2tics add (label(Y[k:k]) k) }
do for [k = 1:strlen(X)] { set ytics add (label(X[k:k]) k) }
set x2label sprintf('columns j: the first j characters of Y = "%s"', Y) offset 0, 0.5
set ylabel sprintf('rows i: the first i characters of X = "%s"', X)

set logscale cb
set cbrange [1:most]
set format cb '10^{%T}'
set cbtics 10 nomirror
set cblabel 'times the recursion computed the cell (log scale)'
set colorbox horizontal user origin graph 0.1, screen 0.1 size graph 0.8, screen 0.022
load 'palette.gp'

set key at graph 0, screen 0.185 left horizontal reverse Left samplen 1.5
set lmargin at screen 0.1
set rmargin at screen 0.95
set bmargin at screen 0.23
set tmargin at screen 0.8

# Labels on the light half of the palette are black, the rest white.
light(n) = log(n) / log(most) > 0.55
cell(reached) = reached == 1 ? 0.5 : NaN
plot table using ($3 == 1 ? NaN : $2):1:(0.48):(0.48) with boxxy \
       fs solid 1 noborder fc '#e4e4e4' title 'never reached (the printout shows 0)', \
     '' using 2:1:(cell($3)):(cell($3)):5 with boxxy \
       fs solid 1 border lc '#ffffff' fc palette notitle, \
     '' using 2:1:($3 == 1 && !light($5) ? sprintf('%d', $4) : '') with labels \
       tc '#ffffff' font ',13' notitle, \
     '' using 2:1:($3 == 1 && light($5) ? sprintf('%d', $4) : '') with labels \
       tc '#000000' font ',13' notitle
