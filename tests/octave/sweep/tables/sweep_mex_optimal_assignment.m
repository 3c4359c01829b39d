function t = sweep_mex_optimal_assignment ()
  % [assignment, cost] = mex_optimal_assignment (C)
  t.inputs = {'C'};
  t.forms = {{[4 1 3; 2 0 5; 3 2 2]}};
  t.outputs = 2;
  t.extra = {
    'C all Inf',               {Inf(3)}
    'C forbidden row',         {[Inf Inf; 1 2]}
    'C -Inf and +Inf',         {[-Inf 3; 2 Inf]}
    'C tall 3x2',              {[3 1; 2 4; 5 6]}
    'C wide 2x4',              {[5 1 9 2; 7 3 1 8]}
    'C ties',                  {ones(4)}
    'C 3-D',                   {reshape(1:12, 3, 2, 2)}
    'C realmax entries',       {[realmax 1; 1 realmax]}
    'C realmax and Inf',       {[realmax Inf; Inf realmax]}
    'C subnormal entries',     {[realmin/4 0; 0 realmin/8]}
    'C 1 x 1000',              {1:1000}
    'C 1000 x 1',              {(1:1000).'}
    'C 0 x 2^40',              {zeros(0, 2^40)}
    'C 2^40 x 0',              {zeros(2^40, 0)}
  };
end
