function [er, ec, ev] = build_affinity_literal (F1, G1, F2, G2, F12, I12, E12, params, options)
  % [er, ec, ev] = build_affinity_literal (F1, G1, F2, G2, F12, I12, E12, params, options)
  % Literal reference of mex_build_affinity: its documented steps one by one
  % in scalar arithmetic (a traversal of both graphs' stored patterns per
  % candidate, every entry through the potential with both node products
  % recomputed, then normalize_affinity_literal). Returns W's stored entries
  % in storage order: 0-based rows er and columns ec, values ev. No input is
  % checked; small problems only.
  m1 = rows (G1);
  n1 = rows (G1);
  n2 = rows (G2);
  x.nF = size (F1, 3);
  x.nF12 = size (F12, 3);
  x.F1 = F1;
  x.F2 = F2;
  x.F12 = F12;
  x.fG = params.fG;
  I = fix (double (I12) - 1);
  n12 = rows (I12);
  if (isfield (options, 'n1n2'))
    n1 = fix (double (options.n1n2(1)));
    n2 = fix (double (options.n1n2(2)));
  end
  nbIter = 0;
  if (isfield (options, 'nbIter'))
    nbIter = fix (double (options.nbIter(1)));
  end
  x.clique = 'log_linear';
  if (isfield (options, 'cliqueModeString'))
    x.clique = options.cliqueModeString;
  end
  x.n1 = n1;
  x.n2 = n2;

  [r1, c1] = find (G1);
  [r2, c2] = find (G2);
  er = zeros (0, 1);
  ec = zeros (0, 1);
  for k = 0:n12-1
    i1 = I(k+1, 1);
    i2 = I(k+1, 2);
    for j2 = (r2(c2 == i2 + 1) - 1).'
      for j1 = (r1(c1 == i1 + 1) - 1).'
        v = E12(j1 + m1 * j2 + 1);
        if (v != 0 && (j2 > i2 || (j2 == i2 && j1 >= i1)))
          er(end+1, 1) = fix (v - 1);
          ec(end+1, 1) = k;
        end
      end
    end
  end
  ev = zeros (numel (er), 1);
  for e = 1:numel (er)
    r = er(e) + 1;
    k = ec(e) + 1;
    ev(e) = clique (x, I(r, 1), I(r, 2), I(k, 1), I(k, 2));
  end
  ev = normalize_affinity_literal (er, ec, ev, I, n1, n2, options.normalization, nbIter);
end

function v = f1 (x, a, b, f)
  v = x.F1(a + x.n1 * b + x.n1 * x.n1 * f + 1);
end

function v = f2 (x, a, b, f)
  v = x.F2(a + x.n2 * b + x.n2 * x.n2 * f + 1);
end

function v = clique (x, j1, j2, i1, i2)
  Pcol = 1;
  Prow = 1;
  for l = 0:x.nF12-1
    Pcol = Pcol * x.F12(i1 + x.n1 * i2 + x.n1 * x.n2 * l + 1);
  end
  for l = 0:x.nF12-1
    Prow = Prow * x.F12(j1 + x.n1 * j2 + x.n1 * x.n2 * l + 1);
  end
  if (j1 == i1 && j2 == i2)
    v = Prow * Pcol;
    return;
  end
  if ((j1 == i1 && j2 != i2) || (j2 == i2 && j1 != i1))
    v = 0.1 * strcmp (x.clique, 'binary');
    return;
  end
  switch (x.clique)
    case 'log_linear'
      S = 0;
      for f = 0:x.nF-1
        d = f1 (x, j1, i1, f) - f2 (x, j2, i2, f);
        dr = f1 (x, i1, j1, f) - f2 (x, i2, j2, f);
        S = S + x.fG(f+1) * (d * d + dr * dr);
      end
      T = exp (-S);
    case 'L1'
      T = 0;
      for f = 0:x.nF-1
        d = abs (f1 (x, j1, i1, f) - f2 (x, j2, i2, f));
        dr = abs (f1 (x, i1, j1, f) - f2 (x, i2, j2, f));
        T = T + exp (-x.fG(f+1) * (d + dr));
      end
    case 'additive'
      T = 0;
      for f = 0:x.nF-1
        if (f1 (x, j1, i1, f) == f2 (x, j2, i2, f) || f1 (x, i1, j1, f) == f2 (x, i2, j2, f))
          T = T + x.fG(f+1);
        end
      end
    case 'edges'
      S = 0;
      for f = 0:x.nF-1
        a = f1 (x, j1, i1, f);
        b = f2 (x, j2, i2, f);
        if (f == 0)
          q = 2 * (a - b) / (a + b + 0.0001);
          t = q * q;
        elseif (f == 1 || f == 3)
          c = 1 - cos (a - b);
          t = c * c;
        else
          t = 0;
        end
        S = S + x.fG(f+1) * t;
      end
      T = exp (-S);
    case 'binary'
      T = 1;
      for f = 0:x.nF-1
        if (abs (f1 (x, j1, i1, f) - f2 (x, j2, i2, f)) >= x.fG(f+1)
            || abs (f1 (x, i1, j1, f) - f2 (x, i2, j2, f)) >= x.fG(f+1))
          T = -0.1;
        end
      end
  end
  v = T * Prow * Pcol;
end
