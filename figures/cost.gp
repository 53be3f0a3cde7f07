# Figure: time per run of the list operations and of RecurrenceSum against
# n, from one run of the benchmarks.
# gnuplot -e "data='DIR'" cost.gp >cost.svg, in this folder, DIR holding
# cost.tsv (name, n, nanoseconds per run, a benchmark a line) and
# cost_run.gp (where and when the run was made), which figures.sh writes
# from the benchmarks' JSON.
width = 800
height = 600
load 'style.gp'
load data.'/cost_run.gp'
cost = data.'/cost.tsv'

set title "Time per run against n, from one run of make bench\n{/*0.8 ".run."}"
set xlabel 'n, the list’s or the array’s length (log scale)'
set ylabel 'time per run (log scale)'
set logscale xy
set xrange [10:30000]
set yrange [1:1e10]
set format x '%.0f'
set ytics ('1 ns' 1, '10 ns' 10, '100 ns' 100, '1 µs' 1e3, '10 µs' 1e4, \
           '100 µs' 1e5, '1 ms' 1e6, '10 ms' 1e7, '100 ms' 1e8, '1 s' 1e9)
set mxtics 10
set grid xtics ytics lc '#dddddd'
set border 3
set xtics nomirror
set ytics nomirror
set key top left Left reverse samplen 2 spacing 1.2
set datafile separator '\t'

only(name) = strcol(1) eq name ? column(3) : NaN
plot cost using 2:(only('BM_DLL_AppendNode')) with linespoints pt 7 ps 0.8 lw 2 lc '#b2182b' \
       title 'appending n nodes one at a time (quadratic)', \
     '' using 2:(only('BM_ListByPosition')) with linespoints pt 5 ps 0.8 lw 2 lc '#ef8a62' \
       title 'listing n nodes by position, as ListDemo does (quadratic)', \
     '' using 2:(only('BM_DLL_GetNodeCount')) with linespoints pt 7 ps 0.8 lw 2 lc '#2166ac' \
       title 'DLL\_GetNodeCount (linear)', \
     '' using 2:(only('BM_RecurrenceSum')) with linespoints pt 9 ps 0.9 lw 2 lc '#1b7837' \
       title 'RecurrenceSum of n elements (linear)', \
     '' using 2:(only('BM_DLL_InsertAfter')) with linespoints pt 7 ps 0.8 lw 2 lc '#555555' \
       title 'DLL\_InsertAfter and DLL\_RemoveNode back (constant)'
