# Figure: how LCS's work grows with the strings' length, in calls counted
# into LCS, beside the cells that a table-filling method computes once each.
# LCSDemo's own pair is marked at its length.
# gnuplot lcs_growth.gp >lcs_growth.svg, in this folder: it draws from
# data/lcs_growth.dat, data/lcs_table.dat and data/lcs_strings.gp, which
# LCSDC_figures writes.
growth = 'data/lcs_growth.dat'
load 'data/lcs_strings.gp'
stats 'data/lcs_table.dat' using 5 nooutput
demo = STATS_sum

width = 760
height = 560
load 'style.gp'
set title "How LCS's work grows: calls into LCS for two strings of length n\n{/*0.8 counted in a build that reports every entry into LCS; no timing}"
set xlabel 'n, the length of each string'
set ylabel 'calls into LCS (log scale)'
set xrange [0.5:14.5]
set xtics 1 nomirror
set logscale y
set yrange [1:2e8]
set format y '10^{%T}'
set ytics nomirror
set mytics 10
set grid ytics lc '#dddddd'
set border 3
set key top left Left reverse samplen 2 spacing 1.2

plot growth using 1:6 with linespoints pt 7 ps 0.8 lw 2 lc '#b2182b' \
       title 'nothing shared: 2·C(2n, n) − 1', \
     '' using 1:3:4:5 with yerrorbars pt 7 ps 0.8 lw 1.2 lc '#2166ac' \
       title 'random over four letters: median of nine pairs, bars from fewest to most', \
     '' using 1:3 with lines lw 2 lc '#2166ac' notitle, \
     '' using 1:2 with linespoints pt 7 ps 0.8 lw 2 lc '#1b7837' \
       title 'identical: n + 1', \
     '' using 1:7 with linespoints pt 6 ps 0.8 lw 2 dt 2 lc '#555555' \
       title 'a table-filling method: (n + 1)² cells, each computed once', \
     '+' using (strlen(X)):(demo) every ::0::0 with points pt 4 ps 1.6 lw 2 lc '#000000' \
       title sprintf("LCSDemo's strings: %s calls", thousands(demo))
