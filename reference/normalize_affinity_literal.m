function [ev, D1, D2] = normalize_affinity_literal (er, ec, ev, I, n1, n2, normalization, nbIter)
  % [ev, D1, D2] = normalize_affinity_literal (er, ec, ev, I, n1, n2, normalization, nbIter)
  % Literal reference of the marginal normalization: the stored entries of a
  % lower-triangle W in storage order (0-based rows er, columns ec, values
  % ev), the 0-based candidates I (n12 x 2) and the graph sizes n1, n2. The
  % values are divided as NORMALIZATION selects; D1 and D2 are the
  % marginals of the result. Scalar arithmetic in the documented order.
  switch (normalization)
    case 'none'
    case 'D1'
      ev = divide (er, ec, ev, I, marginals (er, ec, ev, I, n1, 1), 1);
    case 'D2'
      ev = divide (er, ec, ev, I, marginals (er, ec, ev, I, n2, 2), 2);
    case 'D1D2'
      M1 = marginals (er, ec, ev, I, n1, 1);
      M2 = marginals (er, ec, ev, I, n2, 2);
      for e = 1:numel (ev)
        r = er(e) + 1;
        k = ec(e) + 1;
        d = M1(I(r,1) + 1, I(k,1) + 1) * M2(I(r,2) + 1, I(k,2) + 1);
        ev(e) = ev(e) / d;
      end
    case 'iterative'
      for round = 1:nbIter
        ev = divide (er, ec, ev, I, marginals (er, ec, ev, I, n1, 1), 1);
        ev = divide (er, ec, ev, I, marginals (er, ec, ev, I, n2, 2), 2);
      end
    otherwise
      error ('normalize_affinity_literal: unknown normalization %s', normalization);
  end
  D1 = marginals (er, ec, ev, I, n1, 1);
  D2 = marginals (er, ec, ev, I, n2, 2);
end

function D = marginals (er, ec, ev, I, n, g)
  % D(a, b): eps plus abs(x) over the entries of the full symmetric matrix
  % whose row and column matches have graph-g nodes a and b.
  D = eps * ones (n, n);
  for e = 1:numel (ev)
    r = er(e) + 1;
    k = ec(e) + 1;
    a = I(r, g) + 1;
    b = I(k, g) + 1;
    D(a, b) = D(a, b) + abs (ev(e));
    if (! (I(r,1) == I(k,1) && I(r,2) == I(k,2)))
      D(b, a) = D(b, a) + abs (ev(e));
    end
  end
end

function ev = divide (er, ec, ev, I, D, g)
  for e = 1:numel (ev)
    ev(e) = ev(e) / D(I(er(e) + 1, g) + 1, I(ec(e) + 1, g) + 1);
  end
end
