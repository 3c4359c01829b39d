function s = symmetric_row_sums_literal (A)
  % s = symmetric_row_sums_literal (A): the lower-triangle row sums of the
  % sparse A walked entry by entry: in each column j, entries above the
  % diagonal are skipped, the diagonal adds to s(j) once, every entry (r, j)
  % below it adds to s(j), then to s(r). Only the real part is read.
  n = rows (A);
  s = zeros (n, 1);
  [r, c, v] = find (real (A));
  jc = [0; cumsum(accumarray (c, 1, [columns(A) 1]))];
  for j = 1:n
    k = jc(j) + 1;
    last = jc(j+1);
    while (k <= last && r(k) < j)
      k++;
    end
    if (k <= last && r(k) == j)
      s(j) += v(k);
      k++;
    end
    for q = k:last
      s(j) += v(q);
      s(r(q)) += v(q);
    end
  end
end
