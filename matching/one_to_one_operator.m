function op = one_to_one_operator (varargin)
  % one_to_one_operator  The one-to-one constraint operators of the operator-product modules.
  %   op = one_to_one_operator(n1, n2, sides, form)
  %   op = one_to_one_operator(mask, sides, form)
  %
  %   The orthogonal projector K onto the candidate vectors x whose sums are
  %   equal over every graph-1 node (sides 'one': each graph-1 node gets the
  %   same total) or also over every graph-2 node (sides 'both'), in the
  %   form one of the modules takes, so that eigs on K*W*K*x gives the
  %   leading eigenvector of W under the one-to-one constraints. x holds the
  %   candidates in the column-major order of the n1 x n2 grid, all of them
  %   (n1, n2) or those of an n1 x n2 logical mask (as matching_problem
  %   numbers them). The set is the null space of the differences between
  %   each node's sum and the last node's sum of the same side; nodes
  %   without candidates have no sum.
  %
  %   Inputs:
  %     n1, n2   the graphs' sizes, every pair a candidate; or
  %     mask     n1 x n2 logical, the candidates.
  %     sides    'one' (graph 1's nodes) or 'both' (both graphs' nodes).
  %     form     'constrained': op is the struct P of mex_constrained_product,
  %                K = I - L1*L2' - B'*Ainv*B. With every pair a candidate,
  %                B holds the row sums (and the column sums but the last),
  %                Ainv = inv(B*B') and L1*L2' = -u*u', u = ones/sqrt(n12);
  %                with a mask, B holds the independent differences, Ainv =
  %                inv(B*B') and L1 = L2 = 0.
  %              'projected': op has the fields C and R of
  %                mex_projected_product, P = I - C*inv(R'*R)*C', C' the
  %                independent differences and R = chol(C'*C).
  %
  %   Outputs:
  %     op   struct: B, Ainv, L1, L2 ('constrained') or C, R ('projected').
  %
  %   Errors (identifier graph_matching:matching:badInput or :badOption):
  %   n1, n2 not positive integers, a mask not logical, an unknown sides
  %   or form.
  %
  %   Example:
  %     W = tril(sparse([4 1 2 0; 1 3 0 1; 2 0 5 1; 0 1 1 2]));  % a 2 x 2 grid
  %     op = one_to_one_operator(2, 2, 'both', 'constrained');
  %     Y = reshape(mex_constrained_product([1; 0; 0; 0], W, op), 2, 2);
  %     [sum(Y, 1), sum(Y, 2).']     % [2.75 2.75 2.75 2.75]: all sums equal
  %     op = one_to_one_operator(2, 2, 'both', 'projected');
  %     Z = reshape(mex_projected_product([1; 0; 0; 0], W, op.C, op.R), 2, 2);
  %     max(abs(Z(:) - Y(:)))        % 0 up to rounding: the same projector
  %
  %   See also mex_constrained_product, mex_projected_product, match_graphs, eigs.

  me = 'one_to_one_operator';
  if (nargin == 4)
    [n1, n2, sides, form] = varargin{:};
    if (~(is_count (n1) && is_count (n2)))
      bad_input (me, 'n1 and n2 must be positive integers; got %s and %s', describe (n1), describe (n2));
    end
    mask = [];
    n1 = double (n1);
    n2 = double (n2);
  elseif (nargin == 3)
    [mask, sides, form] = varargin{:};
    if (~(islogical (mask) && ndims (mask) == 2 && ~isempty (mask)))
      bad_input (me, 'mask must be an n1 x n2 logical array of the candidates; got %s', describe (mask));
    end
    [n1, n2] = size (mask);
    mask = full (mask);
    if (all (mask(:)))
      mask = [];
    end
  else
    bad_input (me, 'the calling forms are one_to_one_operator(n1, n2, sides, form) and (mask, sides, form)');
  end
  sides = choose (me, 'sides', sides, {'one', 'both'});
  form = choose (me, 'form', form, {'constrained', 'projected'});
  if (isempty (mask))
    op = grid_operator (n1, n2, sides, form);
  else
    op = masked_operator (mask, sides, form);
  end
end

function t = is_count (v)
  t = isnumeric (v) && isreal (v) && isscalar (v) && v >= 1 && v == fix (v) && isfinite (v);
end

function op = grid_operator (n1, n2, sides, form)
  % Every pair a candidate: the grid's n1 + n2 sums have rank n1 + n2 - 1,
  % so the constrained form drops the last column sum and adds back the
  % uniform vector u, which lies in the row space of the sums.
  n12 = n1 * n2;
  row_sums = kron (ones (1, n2), speye (n1));
  col_sums = kron (speye (n2), ones (1, n1));
  if (strcmp (form, 'constrained'))
    B = row_sums;
    if (strcmp (sides, 'both'))
      B = [B; col_sums(1:end-1,:)];
    end
    Ainv = inv (full (B * B.'));
    Ainv = (Ainv + Ainv.') / 2;
    u = ones (n12, 1) / sqrt (n12);
    op = struct ('B', B, 'Ainv', sparse (tril (Ainv)), 'L1', [-u zeros(n12, 1)], ...
                 'L2', [u zeros(n12, 1)]);
  else
    D = differences (row_sums);
    if (strcmp (sides, 'both'))
      D = [D; differences(col_sums)];
    end
    op = struct ('C', D.', 'R', chol (D * D.'));
  end
end

function op = masked_operator (mask, sides, form)
  % A subset of the pairs: the differences of the sums of the nodes that
  % have candidates, of which the independent ones are kept (pivoted QR of
  % D*D', whose independent columns are those of D's independent rows).
  [n1, n2] = size (mask);
  ind = find (mask);
  n12 = numel (ind);
  [a, b] = ind2sub ([n1 n2], ind);
  by_row = sparse (a, 1:n12, 1, n1, n12);
  D = differences (by_row(any (mask, 2), :));
  if (strcmp (sides, 'both'))
    by_column = sparse (b, 1:n12, 1, n2, n12);
    D = [D; differences(by_column(any (mask, 1), :))];
    if (~isempty (D))
      M = full (D * D.');
      [~, R, p] = qr (M, 0);
      r = abs (diag (R));
      keep = r > max (size (M)) * eps (max (r));
      D = D(sort (p(keep)), :);
    end
  end
  if (isempty (D))
    D = sparse (0, n12);
  end
  if (strcmp (form, 'constrained'))
    Ainv = inv (full (D * D.'));
    Ainv = (Ainv + Ainv.') / 2;
    op = struct ('B', D, 'Ainv', sparse (tril (Ainv)), 'L1', zeros (n12, 2), 'L2', zeros (n12, 2));
  else
    op = struct ('C', D.', 'R', chol (D * D.'));
  end
end

function D = differences (S)
  % every row of S minus the last one
  m = size (S, 1);
  D = S(1:m-1,:) - repmat (S(m,:), m - 1, 1);
end
