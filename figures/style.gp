# Settings shared by the figures; a figure sets width and height first.
set terminal svg size width, height dynamic font 'DejaVu Sans,14' \
  background '#ffffff'
set encoding utf8

# Returns n with a comma between each group of three digits.
thousands(n) = n < 1000 ? sprintf('%d', n) : \
  thousands(int(n / 1000)) . sprintf(',%03d', int(n) % 1000)
