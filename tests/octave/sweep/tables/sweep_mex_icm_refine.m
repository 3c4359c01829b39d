function t = sweep_mex_icm_refine ()
  % [X, h] = mex_icm_refine (X0, mask, W, unary): n x k X0 and mask, W and
  % unary by the pairs the mask allows
  X0 = [1 0 0; 0 1 0];
  mask = [1 1 0; 1 1 1];       % pairs (1,1) (2,1) (1,2) (2,2) (2,3)
  W = sparse ([1 2], [2 1], [1 1], 5, 5);
  unary = [1; 0; 3; 0; 2];
  t.inputs = {'X0', 'mask', 'W', 'unary'};
  t.forms = {{X0, mask, W, unary}
             {X0, mask, full(W), unary}
             {zeros(0, 3), zeros(0, 3), [], []}};
  t.outputs = 2;
  t.extra = {
    'mask 3 x 2',                    {X0.', mask.', W, unary}
    'X0 two nodes on one column',    {[1 0 0; 1 0 0], mask, W, unary}
    'X0 on a forbidden pair',        {[1 0 0; 0 0 1], [1 1 0; 1 1 0], sparse(4, 4), unary(1:4)}
    'X0 node without a label',       {[1 0 0; 0 0 0], mask, W, unary}
    'X0 entry 2',                    {[2 0 0; 0 1 0], mask, W, unary}
    'X0 entry 0.5',                  {[0.5 0 0; 0 1 0], mask, W, unary}
    'X0 entry NaN',                  {[NaN 0 0; 0 1 0], mask, W, unary}
    'X0 entry -1 on a free column',  {[1 0 -1; 0 1 0], mask, W, unary}
    'X0 3 x 3, mask 2 x 3',          {[X0; 0 0 1], mask, W, unary}
    'X0 2 x 2, mask 2 x 3',          {X0(:,1:2), mask, W, unary}
    'X0 column, mask 2 x 3',         {X0(:), mask, W, unary}
    'mask all zero',                 {X0, zeros(2, 3), [], []}
    'mask 200',                      {X0, 200 * mask, W, unary}
    'mask -129',                     {X0, -129 * mask, W, unary}
    'mask NaN',                      {X0, [NaN 1 0; 1 1 1], W, unary}
    'mask 0 x 2^40',                 {zeros(0, 2^40), zeros(0, 2^40), [], []}
    'mask 2^40 x 0',                 {zeros(2^40, 0), zeros(2^40, 0), [], []}
    'W one pair more',               {X0, mask, sparse(6, 6), unary}
    'W one pair fewer',              {X0, mask, sparse(4, 4), unary}
    'W 5 x 4',                       {X0, mask, sparse(5, 4), unary}
    'W 2^48 x 5',                    {X0, mask, sparse(2^48, 5), unary}
    'W full 5 x 6',                  {X0, mask, zeros(5, 6), unary}
    'W single',                      {X0, mask, single(full(W)), unary}
    'W sparse logical',              {X0, mask, W != 0, unary}
    'W complex',                     {X0, mask, complex(full(W), 1), unary}
    'W not symmetric',               {X0, mask, sparse(1, 5, 7, 5, 5), unary}
    'W NaN',                         {X0, mask, NaN(5), unary}
    'W Inf and -Inf',                {X0, mask, sparse([1 3], [3 1], [Inf -Inf], 5, 5), unary}
    'unary one value short',         {X0, mask, W, unary(1:4)}
    'unary empty',                   {X0, mask, W, []}
    'unary NaN',                     {X0, mask, W, NaN(5, 1)}
    'unary Inf',                     {X0, mask, W, [Inf; 0; -Inf; 0; Inf]}
  };
end
