function RGB = palette2rgb_literal (X, CMAP)
  % The documented steps of palette2rgb written out plainly (valid inputs
  % only): three byte tables from the colour map, then one pass per plane
  % over the pixels of X. The oracle of the tests and the benchmark.
  P = rows (CMAP);
  tables = zeros (P, 3);
  for c = 1:3
    v = CMAP(:,c);
    t = fix (v * 255 + 0.5);
    t(v > 1) = 255;
    t(isnan (v) | v < 0) = 0;
    tables(:,c) = t;
  end
  if (isa (X, 'double'))
    v = X(:);
    index = floor (v + 0.5);
    index(v > P) = P;
    index(isnan (v) | v < 1) = 1;
  else
    v = double (X(:));
    index = v + 1;
    index(v >= P) = P;
  end
  RGB = zeros (rows (X), columns (X), 3, 'uint8');
  for c = 1:3
    RGB(:,:,c) = reshape (tables(index, c), size (X));
  end
end
