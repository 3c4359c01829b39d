function [X, h] = icm_refine_literal (X0, mask, W, unary)
  % [X, h] = icm_refine_literal (X0, mask, W, unary): the documented steps of
  % mex_icm_refine in plain Octave, as a user would write them: every gain
  % finds the active pairs (X nonzero, NaN included) and adds its terms in one
  % sum. The terms are those of the documented order (a full W: the
  % differences over the active pairs other than p, ascending; a sparse W:
  % column q's active entries, then column p's), summed from the first, so X
  % and h agree with the module exactly whenever the sums are exact. A failed
  % check raises its condition text as the error message; the sweep cap
  % raises 'nbIter<1000' without showing the history.
  X = double (X0);
  allowed = fix (double (mask)) != 0;  % the module reads mask as one-byte integers
  [n, k] = size (allowed);
  if (n > k)
    error ('n<=k');
  end
  pair_pos = find (allowed(:));
  pair_index = ones (n, k);  % pair 0 (here 1) where not allowed
  pair_index(pair_pos) = 1:numel (pair_pos);
  labels = ones (n, 1);
  for i = 1:n
    a = find (X(i,:) != 0, 1);
    if (! isempty (a))
      labels(i) = a;
    end
  end
  labels_free = find (all (X == 0, 1));
  if (numel (labels_free) != k - n)
    error ('labels_free.size()==k-n');
  end
  sparse_W = issparse (W);

  h = [];
  changed = true;
  while (changed)
    changed = false;
    score = 0;
    for i = 1:n
      [X, labels, labels_free, changed, score] = ...
        node (i, X, labels, labels_free, changed, score, allowed, pair_index, pair_pos, W, unary, sparse_W);
    end
    h(end+1,1) = score;
    if (numel (h) == 1000)
      error ('nbIter<1000');
    end
  end
end

function [X, labels, labels_free, changed, score] = node (i, X, labels, labels_free, changed, score, allowed, pair_index, pair_pos, W, unary, sparse_W)
  a = labels(i);
  if (X(i,a) != 1)
    error ('X[i+a*n]==1');
  end
  isValid = false;
  self = 0;
  for j = 1:rows (X)
    b = labels(j);
    if (X(j,b) != 1)
      error ('X[j+b*n]==1');
    end
    if (! allowed(i,b) || ! allowed(j,a))
      continue;
    end
    g1 = move_gain (W, unary, X, pair_pos, pair_index(i,a), pair_index(i,b), sparse_W);
    X(i,a) = 0;
    X(i,b) = 1;
    g2 = move_gain (W, unary, X, pair_pos, pair_index(j,b), pair_index(j,a), sparse_W);
    X(i,b) = 0;
    X(i,a) = 1;
    g = g2 + g1;
    if (j == i)
      self = g;
    end
    if (! isValid || g > score_best)
      isValid = true;
      score_best = g;
      best_j = j;
    end
  end
  if (! isValid)
    error ('isValid');
  end
  chosen = 0;
  for t = 1:numel (labels_free)
    c = labels_free(t);
    if (allowed(i,c))
      g = move_gain (W, unary, X, pair_pos, pair_index(i,a), pair_index(i,c), sparse_W);
      if (chosen == 0 || g > score_change)
        score_change = g;
        chosen = t;
      end
    end
  end
  if (chosen > 0 && score_change > score_best && score_change > self + 1e-10)
    changed = true;
    c = labels_free(chosen);
    labels_free(chosen) = a;
    labels(i) = c;
    X(i,a) = 0;
    X(i,c) = 1;
    score += score_change;
  elseif (best_j != i && score_best > self + 1e-10)
    changed = true;
    b = labels(best_j);
    labels(i) = b;
    labels(best_j) = a;
    X(i,a) = 0;
    X(i,b) = 1;
    X(best_j,b) = 0;
    X(best_j,a) = 1;
    score += score_best;
  end
end

function g = move_gain (W, unary, X, pair_pos, p, q, sparse_W)
  % Gain of moving a node from pair p to pair q (1-based pair numbers).
  half = (unary(q) - unary(p)) * 0.5;
  x = X(:);
  if (! sparse_W)
    act = find (x(pair_pos) != 0);
    act(act == p) = [];
    g = sum ([half; W(act,q) - W(act,p)]);
  else
    [rq, ~, vq] = find (W(:,q));
    [rp, ~, vp] = find (W(:,p));
    keep_q = rq != p & x(pair_pos(rq)) != 0;
    keep_p = rp != p & x(pair_pos(rp)) != 0;
    g = sum ([half; vq(keep_q); -vp(keep_p)]);
  end
  g = g + g;
end
