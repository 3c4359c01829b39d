function t = sweep_mex_projected_product ()
  % y = mex_projected_product (x, W, C, R), C n x m, R m x m upper with its diagonal
  W = sparse ([4 0 0 0; 1 3 0 0; 0 5 2 0; 2 0 7 1]);
  C = sparse ([1 0; 0 1; 2 -1; 0 3]);
  R = sparse ([1 2; 0 1]);
  x = [1; -2; 3; 5];
  t.inputs = {'x', 'W', 'C', 'R'};
  t.forms = {{x, W, C, R}
             {x, W, sparse(4, 0), sparse(0, 0)}};
  t.outputs = 1;
  t.extra = {
    'x one value short',             {x(1:3), W, C, R}
    'W one column fewer',            {x, W(:,1:3), C, R}
    'W one row more, x 5 values',    {[x; 1], sparse(5, 4), C, R}
    'W 2^31 x 1',                    {1, sparse(2^31, 1), C, R}
    'W 2^48 x 4',                    {x, sparse(2^48, 4), C, R}
    'W upper triangle',              {x, W.', C, R}
    'C one row fewer',               {x, W, C(1:3,:), R}
    'C one row more',                {x, W, [C; 1 1], R}
    'C 2^48 x 2',                    {x, W, sparse(2^48, 2), R}
    'C 3 columns, R 2 x 2',          {x, W, [C C(:,1)], R}
    'C 1 column, R 2 x 2',           {x, W, C(:,1), R}
    'R 2 x 1',                       {x, W, C, R(:,1)}
    'R 3 x 2',                       {x, W, C, [R; 0 0]}
    'R 2^48 x 2',                    {x, W, C, sparse(2^48, 2)}
    'R lower triangle',              {x, W, C, R.'}
    'R both triangles',              {x, W, C, R + R.'}
    'R without diagonal 1',          {x, W, C, sparse([0 2; 0 1])}
    'R without diagonal 2',          {x, W, C, sparse([1 2; 0 0])}
    'R empty columns',               {x, W, C, sparse(2, 2)}
    'R diagonal stored zero',        {x, W, C, sparse([1 2 1], [1 2 2], [0 2 0])}
    'R diagonal NaN',                {x, W, C, sparse([NaN 2; 0 1])}
    'R extra columns beyond m',      {x, W, C, [R sparse([5 9; 5 9])]}
    'm 0, R 1 x 1',                  {x, W, sparse(4, 0), sparse(1)}
  };
end
