function t = sweep_mex_constrained_product ()
  % y = mex_constrained_product (x, W, P), P.B (b x c), P.Ainv (b x b), P.L1, P.L2 (c x 2)
  W = sparse ([4 0 0 0; 1 3 0 0; 0 5 2 0; 2 0 7 1]);
  P = struct ('B', sparse ([1 0 -1 2; 0 1 1 0]), 'Ainv', sparse ([2 0; -1 3]), ...
              'L1', [1 0; 0 -1; 2 1; 0 0], 'L2', [0 1; 1 0; 0 0; -1 2]);
  x = [1; -2; 3; 5];
  with = @(name, value) setfield (P, name, value);
  t.inputs = {'x', 'W', 'P'};
  t.forms = {{x, W, P}
             {zeros(0, 1), sparse(0, 0), struct('B', sparse(2, 0), 'Ainv', sparse(2, 2), ...
                                                'L1', zeros(0, 2), 'L2', zeros(0, 2))}};
  t.outputs = 1;
  t.extra = {
    'x one value short',             {x(1:3), W, P}
    'W one row more',                {x, sparse(5, 4), P}
    'W one column fewer',            {x, W(:,1:3), P}
    'W 2^48 x 4',                    {x, sparse(2^48, 4), P}
    'W upper triangle',              {x, W.', P}
    'W both triangles',              {x, W + W.', P}
    'W NaN and Inf values',          {x, sparse([NaN 0 0 0; Inf 1 0 0; 0 -Inf 2 0; 0 0 0 1]), P}
    'B 2^31 x 4',                    {x, W, with('B', sparse(2^31, 4))}
    'B 2^48 x 4',                    {x, W, with('B', sparse(2^48, 4))}
    'B 3 rows, Ainv 2 x 2',          {x, W, with('B', sparse(3, 4))}
    'B 5 columns, x 4 values',       {x, W, with('B', sparse(2, 5))}
    'B with no rows, Ainv 2 x 2',    {x, W, with('B', sparse(0, 4))}
    'Ainv 3 x 3',                    {x, W, with('Ainv', speye(3))}
    'Ainv 2 x 1',                    {x, W, with('Ainv', sparse(2, 1))}
    'Ainv 2^48 x 2',                 {x, W, with('Ainv', sparse(2^48, 2))}
    'Ainv upper triangle',           {x, W, with('Ainv', sparse([2 -1; 0 3]))}
    'L1 2c-1 values',                {x, W, with('L1', P.L1(1:7))}
    'L2 2c-1 values',                {x, W, with('L2', P.L2(1:7))}
    'L1 c x 1',                      {x, W, with('L1', P.L1(:,1))}
    'L1 empty',                      {x, W, with('L1', [])}
    'P 2x1, second without fields',  {x, W, [P; P]}
    'P struct of no fields',         {x, W, struct()}
    'P fields empty but Ainv',       {x, W, setfield(struct('B', {}, 'Ainv', {}, 'L1', {}, 'L2', {}), {1}, 'Ainv', 1)}
  };
end
