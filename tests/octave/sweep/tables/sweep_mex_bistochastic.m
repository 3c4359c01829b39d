function t = sweep_mex_bistochastic ()
  % [B, h] = mex_bistochastic (A, tol, max_iter)
  A = [1 2 3; 4 5 6];
  t.inputs = {'A', 'tol', 'max_iter'};
  t.forms = {{A, 1e-9, 100}
             {uint8([0 3 1; 1 0 2; 7 7 7]), 1e-12, 5}};
  t.outputs = 2;
  % An empty tol or max_iter makes the host's scalar read raise its own error
  % inside the call; the first thousands of those raise the resident memory
  % once by some 150 to 190 kB, and then it stays flat (40,000 calls grow as
  % much as 10,000).
  t.leak_tolerance_kb = 384;
  t.extra = {
    'A 3-D',                         {reshape(1:12, 2, 3, 2), 1e-9, 10}
    'A 0 x 3',                       {zeros(0, 3), 1e-9, 10}
    'A 3 x 0',                       {zeros(3, 0), 1e-9, 10}
    'A 0 x 2^40 logical',            {false(0, 2^40), 1e-9, 10}
    'A 2^40 x 0 int32',              {zeros(2^40, 0, 'int32'), 1e-9, 10}
    'A zero row, mixed signs',       {[0 0; 1 -1; 2 3], 0, 20}
    'A NaN, tol 1e-9',               {[NaN 1; 1 1], 1e-9, 50}
    'A Inf',                         {[Inf 1; 1 1], 1e-9, 50}
    'A realmax',                     {realmax * ones(3), 1e-9, 50}
    'A subnormal',                   {realmin / 8 * ones(2), 1e-9, 50}
    'max_iter 2^31, tol 1',          {A, 1, 2^31}
    'max_iter -2^31, tol 0',         {A, 0, -2^31}
    'max_iter NaN',                  {A, 1e-9, NaN}
    'tol and max_iter empty',        {A, [], []}
    'tol and max_iter vectors',      {A, [1e-9 1], [3 4]}
    'tol int8, max_iter uint32',     {A, int8(1), uint32(7)}
  };
end
